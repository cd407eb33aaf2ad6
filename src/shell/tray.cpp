// The tray icon and its menu, as the setup hook describes them (TraySpec).
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSystemTrayIcon>

#include "shell/shell_core.h"

namespace hv::shell {

// The availability check comes first, so a failure leaves m_traySpec untouched. The spec is stored
// in the member because the handlers below read its callbacks at each click, long after this call
// has returned.
Status Shell::createTray(TraySpec spec) {
    if (!QSystemTrayIcon::isSystemTrayAvailable()) return Error{"the desktop offers no system tray"};
    m_traySpec = std::move(spec);
    auto* menu = new QMenu();
    for (const TrayMenuItem& item : m_traySpec.items) {
        QAction* a = menu->addAction(QString::fromStdString(item.text));
        // Copied so that the handler owns its id and does not depend on the loop's reference.
        std::string id = item.id;
        connect(a, &QAction::triggered, this, [this, id] {
            if (m_traySpec.on_menu) m_traySpec.on_menu(id);
        });
    }
    m_tray = new QSystemTrayIcon(QApplication::windowIcon(), this);
    m_tray->setToolTip(QString::fromStdString(m_traySpec.tooltip));
    m_tray->setContextMenu(menu);
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
        if (!m_traySpec.on_icon) return;
        TrayIconEvent ev;
        // Translates Qt's activation reasons into click kind and button, so a middle click becomes
        // Click with Middle. A reason without a case here returns before on_icon is called.
        switch (r) {
        case QSystemTrayIcon::Trigger: ev = {TrayIconEvent::Kind::Click, TrayIconEvent::Button::Left, true}; break;
        case QSystemTrayIcon::DoubleClick: ev = {TrayIconEvent::Kind::DoubleClick, TrayIconEvent::Button::Left, true}; break;
        case QSystemTrayIcon::MiddleClick: ev = {TrayIconEvent::Kind::Click, TrayIconEvent::Button::Middle, true}; break;
        case QSystemTrayIcon::Context: ev = {TrayIconEvent::Kind::Click, TrayIconEvent::Button::Right, true}; break;
        default: return;
        }
        m_traySpec.on_icon(ev);
    });
    m_tray->show();
    return ok_status();
}

}  // namespace hv::shell
