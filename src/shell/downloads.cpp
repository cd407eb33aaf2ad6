// Downloads a page starts (an `a.download` link, a Blob or data address, a file
// the server sends as an attachment): the save dialog of the page's window opens
// on the user's Downloads folder with the proposed name; cancelling it cancels the
// download. A small notice beside the window shows the progress and then says
// where the file went, or why it failed.
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <spdlog/spdlog.h>

#include "shell/browser_features.h"
#include "shell/browser_rules.h"
#include "shell/shell_core.h"
#include "shell/shell_page.h"
#include "shell/shell_window.h"

namespace hv::shell {
namespace {

using State = QWebEngineDownloadRequest::DownloadState;

QString sizeText(qint64 bytes) { return QString::fromStdString(byte_size_text(bytes)); }

// One download's notice: a tool window of the page's window (so it stays above it
// and goes with it), closed by the user or, after a success, by itself.
class DownloadNotice : public QWidget {
public:
    DownloadNotice(QWebEngineDownloadRequest* d, QWidget* owner) : QWidget(owner, Qt::Tool), m_d(d) {
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(QStringLiteral("下载"));
        auto* layout = new QVBoxLayout(this);
        m_name = new QLabel(d->downloadFileName(), this);
        m_name->setTextFormat(Qt::PlainText);
        QFont f = m_name->font();
        f.setBold(true);
        m_name->setFont(f);
        m_bar = new QProgressBar(this);
        m_bar->setTextVisible(false);
        m_status = new QLabel(QStringLiteral("正在下载…"), this);
        m_status->setTextFormat(Qt::PlainText);
        m_status->setWordWrap(true);
        auto* buttons = new QHBoxLayout();
        buttons->addStretch();
        m_open = new QPushButton(QStringLiteral("打开所在文件夹"), this);
        m_open->hide();
        m_close = new QPushButton(QStringLiteral("取消"), this);
        buttons->addWidget(m_open);
        buttons->addWidget(m_close);
        layout->addWidget(m_name);
        layout->addWidget(m_bar);
        layout->addWidget(m_status);
        layout->addLayout(buttons);
        setFixedWidth(340);

        connect(m_open, &QPushButton::clicked, this, [this] {
            if (m_d) QDesktopServices::openUrl(QUrl::fromLocalFile(m_d->downloadDirectory()));
        });
        connect(m_close, &QPushButton::clicked, this, [this] {
            if (m_d && m_d->state() == State::DownloadInProgress) m_d->cancel();
            close();
        });
        connect(d, &QWebEngineDownloadRequest::receivedBytesChanged, this, [this] { update(); });
        connect(d, &QWebEngineDownloadRequest::totalBytesChanged, this, [this] { update(); });
        connect(d, &QWebEngineDownloadRequest::stateChanged, this, [this] { update(); });
        update();
    }

    void place() {
        adjustSize();
        if (QWidget* owner = parentWidget()) {
            QRect g = owner->geometry();
            move(g.right() - width() - 16, g.bottom() - height() - 16);
        }
        show();
    }

private:
    void update() {
        if (!m_d) return;
        const qint64 got = m_d->receivedBytes(), total = m_d->totalBytes();
        const QString path = QDir(m_d->downloadDirectory()).filePath(m_d->downloadFileName());
        switch (m_d->state()) {
        case State::DownloadRequested:
        case State::DownloadInProgress:
            if (total > 0) {
                m_bar->setRange(0, 100);
                m_bar->setValue(static_cast<int>(got * 100 / total));
                m_status->setText(QStringLiteral("正在下载 %1 / %2").arg(sizeText(got), sizeText(total)));
            } else {
                m_bar->setRange(0, 0);  // size unknown: a busy bar
                m_status->setText(QStringLiteral("正在下载 %1").arg(sizeText(got)));
            }
            return;
        case State::DownloadCompleted:
            m_bar->setRange(0, 100);
            m_bar->setValue(100);
            m_status->setText(QStringLiteral("已保存到 %1").arg(QDir::toNativeSeparators(path)));
            break;
        case State::DownloadCancelled: m_status->setText(QStringLiteral("已取消下载")); break;
        case State::DownloadInterrupted:
            m_status->setText(QStringLiteral("下载失败：%1").arg(m_d->interruptReasonString()));
            break;
        }
        if (m_finished) return;
        m_finished = true;
        m_close->setText(QStringLiteral("关闭"));
        const bool ok = m_d->state() == State::DownloadCompleted;
        m_open->setVisible(ok);
        spdlog::info("[download] {} {}", path.toStdString(),
                     ok ? "saved" : "not saved: " + m_d->interruptReasonString().toStdString());
        if (ok) QTimer::singleShot(8000, this, &QWidget::close);
    }

    QPointer<QWebEngineDownloadRequest> m_d;
    QLabel* m_name;
    QProgressBar* m_bar;
    QLabel* m_status;
    QPushButton* m_open;
    QPushButton* m_close;
    bool m_finished = false;
};

// The engine writes a download to "<name>.crdownload" first, so a name that fills
// the file system's 255 bytes fails ("General file operation failure"): names are
// kept to what leaves room for that suffix, and for the " (n)" of a taken name.
constexpr size_t kEngineSuffixBytes = sizeof(".crdownload") - 1;
constexpr size_t kMaxSavedNameBytes = 255 - kEngineSuffixBytes;
constexpr size_t kMaxProposedNameBytes = kMaxSavedNameBytes - sizeof(" (9999)") + 1;

// The proposed file: Downloads folder, the page's (sanitised) name, not one that exists.
QString defaultPath(const QWebEngineDownloadRequest& d) {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (dir.isEmpty()) dir = QDir::homePath();
    QDir().mkpath(dir);
    std::string name = sanitize_file_name(d.suggestedFileName().toStdString(), "download", kMaxProposedNameBytes);
    std::string path = unique_file_path(dir.toStdString(), name, [](const std::string& p) {
        return QFileInfo::exists(QString::fromStdString(p));
    });
    return QString::fromStdString(path);
}

void onDownload(Shell& shell, QWebEngineDownloadRequest* d) {
    // The window of the page that asked; a page already gone leaves the main window.
    ShellWindow* owner = nullptr;
    if (auto* page = qobject_cast<ShellPage*>(d->page())) owner = &page->window();
    if (!owner) owner = shell.findWindow("main");
    spdlog::info("[download] {} asks to save {}", owner ? owner->label() : std::string("?"),
                 d->suggestedFileName().toStdString());

    // Modal to the window and answered before this returns: the engine drops a
    // download that is neither accepted nor cancelled by then.
    QFileDialog dialog(owner, QStringLiteral("保存文件"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setWindowModality(Qt::WindowModal);
    const QFileInfo proposed(defaultPath(*d));
    dialog.setDirectory(proposed.absolutePath());
    dialog.selectFile(proposed.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        spdlog::info("[download] {} not saved: the save dialog was cancelled", proposed.fileName().toStdString());
        d->cancel();
        return;
    }
    const QFileInfo chosen(dialog.selectedFiles().first());
    d->setDownloadDirectory(chosen.absolutePath());
    // A name typed into the dialog keeps to the same limit.
    QString name = chosen.fileName();
    if (static_cast<size_t>(name.toUtf8().size()) > kMaxSavedNameBytes)
        name = QString::fromStdString(sanitize_file_name(name.toStdString(), "download", kMaxSavedNameBytes));
    d->setDownloadFileName(name);
    d->accept();
    auto* notice = new DownloadNotice(d, owner);
    notice->place();
}

}  // namespace

void watchDownloads(Shell& shell, QWebEngineProfile* profile) {
    QObject::connect(profile, &QWebEngineProfile::downloadRequested, profile,
                     [&shell](QWebEngineDownloadRequest* d) { onDownload(shell, d); });
}

}  // namespace hv::shell
