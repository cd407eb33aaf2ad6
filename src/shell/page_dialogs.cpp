// The web's own dialogs (`alert`, `confirm`, `prompt`) answered natively: the
// engine blocks the page's script until the dialog returns, so callers keep the
// web's synchronous contract. Each box is modal to the page's window, with the
// buttons in the pages' language; the texts are shown as plain text, never as
// markup.
#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "lib/facility_args.h"
#include "shell/shell_page.h"
#include "shell/shell_window.h"

namespace hv::shell {
namespace {

const QString kOk = QStringLiteral("确定");
const QString kCancel = QStringLiteral("取消");

// Titles of the three boxes; the end-to-end flows find the boxes by them.
const QString kAlertTitle = QStringLiteral("提示");
const QString kConfirmTitle = QStringLiteral("确认");
const QString kPromptTitle = QStringLiteral("请输入");

// The page's text, cut to what a box can show without stalling the event loop.
QString shown(const QString& text) {
    if (text.size() <= static_cast<qsizetype>(facility::kMaxShownTextChars)) return text;
    return QString::fromStdString(facility::clip_shown_text(text.toStdString(), facility::kMaxShownTextChars));
}

void prepare(QMessageBox& box, const QString& title, const QString& msg) {
    box.setWindowTitle(title);
    box.setWindowModality(Qt::WindowModal);
    box.setTextFormat(Qt::PlainText);
    box.setText(shown(msg));
    box.setIcon(QMessageBox::NoIcon);
}

}  // namespace

void ShellPage::javaScriptAlert(const QUrl&, const QString& msg) {
    QMessageBox box(&m_window);
    prepare(box, kAlertTitle, msg);
    box.setIcon(QMessageBox::Information);
    QPushButton* ok = box.addButton(kOk, QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

bool ShellPage::javaScriptConfirm(const QUrl&, const QString& msg) {
    QMessageBox box(&m_window);
    prepare(box, kConfirmTitle, msg);
    box.setIcon(QMessageBox::Question);
    QPushButton* ok = box.addButton(kOk, QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(kCancel, QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == ok;
}

bool ShellPage::javaScriptPrompt(const QUrl&, const QString& msg, const QString& defaultValue, QString* result) {
    QInputDialog dlg(&m_window);
    dlg.setWindowTitle(kPromptTitle);
    dlg.setWindowModality(Qt::WindowModal);
    dlg.setInputMode(QInputDialog::TextInput);
    dlg.setLabelText(shown(msg));
    dlg.setTextValue(shown(defaultValue));
    dlg.setOkButtonText(kOk);
    dlg.setCancelButtonText(kCancel);
    for (QLabel* l : dlg.findChildren<QLabel*>()) l->setTextFormat(Qt::PlainText);
    if (dlg.exec() != QDialog::Accepted) return false;
    if (result) *result = dlg.textValue();
    return true;
}

}  // namespace hv::shell
