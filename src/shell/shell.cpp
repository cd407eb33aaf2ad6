/*
 * Brings the desktop process up in a fixed order and takes it down in reverse. The scheme and the
 * application attributes come before QApplication, the folders and the log follow it, and a claim
 * on those folders decides whether this start goes on. Only then is the Shell built and its event
 * loop run, and the Shell is gone before the log is shut down. The exit code is the loop's own, 0
 * after handing over to a running instance, or 1 when that instance did not answer.
 */
#include "shell/shell.h"

#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QStandardPaths>
#include <cstdlib>
#include <filesystem>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "lib/settings.h"
#include "shell/asset_scheme.h"
#include "shell/shell_core.h"
#include "shell/single_instance.h"

namespace hv::shell {
namespace {

// Needs the QApplication to exist, since applicationDirPath depends on it. Roaming and local data
// share one folder, and the logs sit inside it: an identifier "a.b" gives <data>/a.b and
// <data>/a.b/logs.
AppPaths userPaths(const AppContext& ctx) {
    auto loc = [](QStandardPaths::StandardLocation l) { return QStandardPaths::writableLocation(l); };
    const QString id = QString::fromStdString(ctx.config.identifier);
    AppPaths p;
    p.program_dir = QCoreApplication::applicationDirPath().toStdString();
    p.app_data_dir = (loc(QStandardPaths::GenericDataLocation) + "/" + id).toStdString();
    p.app_local_data_dir = p.app_data_dir;
    p.app_cache_dir = (loc(QStandardPaths::GenericCacheLocation) + "/" + id).toStdString();
    p.app_log_dir = (loc(QStandardPaths::GenericDataLocation) + "/" + id + "/logs").toStdString();
    p.documents_dir = loc(QStandardPaths::DocumentsLocation).toStdString();
    p.downloads_dir = loc(QStandardPaths::DownloadLocation).toStdString();
    p.home_dir = loc(QStandardPaths::HomeLocation).toStdString();
    p.temp_dir = QDir::tempPath().toStdString();
    return p;
}

// All levels to the console and to a log file rotated at 512000 bytes, five kept.
void setupLogging(const AppPaths& p) {
    std::vector<spdlog::sink_ptr> sinks;
    sinks.push_back(std::make_shared<spdlog::sinks::stdout_color_sink_mt>());
    QDir().mkpath(QString::fromStdString(p.app_log_dir));
    // The sink's constructor throws when the file cannot be opened; the program then goes on with
    // the console alone.
    try {
        sinks.push_back(std::make_shared<spdlog::sinks::rotating_file_sink_mt>(p.app_log_dir + "/halvoran-work.log",
                                                                              512000, 5));
    } catch (const spdlog::spdlog_ex& e) {
        std::fprintf(stderr, "log file unavailable: %s\n", e.what());
    }
    auto logger = std::make_shared<spdlog::logger>("hv", sinks.begin(), sinks.end());
    logger->set_level(spdlog::level::trace);
    // Warnings and worse reach the file at once; lower levels may wait up to two seconds for the
    // periodic flush.
    logger->flush_on(spdlog::level::warn);
    spdlog::set_default_logger(logger);
    spdlog::flush_every(std::chrono::seconds(2));
}

}  // namespace

int run_event_loop(const AppContext& ctx, StartupHooks& hooks) {
    // The engine's sandbox refuses to start as root (tests, CI); users keep it.
    if (::geteuid() == 0) ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    // Qt WebEngine takes custom schemes only before it is initialized, and the shared OpenGL
    // contexts must be asked for before the QApplication is constructed.
    registerAppScheme();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);

    // QApplication keeps references to argc and argv for its whole life, hence static storage.
    static int argc = 1;
    static char arg0[] = "halvoran-work";
    static char* argv[] = {arg0, nullptr};
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromStdString(ctx.package.package_name));
    QApplication::setApplicationDisplayName(QString::fromStdString(ctx.package.product_name));
    QApplication::setApplicationVersion(QString::fromStdString(ctx.package.version));
    // Hidden windows and a tray must not end the program; Shell::onWindowGone decides when a
    // closed window does.
    QApplication::setQuitOnLastWindowClosed(false);

    AppPaths paths = userPaths(ctx);
    setupLogging(paths);
    spdlog::info("{} {} starting", ctx.package.product_name, ctx.package.version);

    // One program on this data folder and this settings file: a later start shows
    // the running one's main window and ends.
    QStringList owned{QString::fromStdString(paths.app_data_dir)};
    if (auto settings = settings_file_path({paths.program_dir, paths.app_data_dir}))
        owned.push_back(QString::fromStdString(std::filesystem::path(*settings).parent_path().string()));
    // Claimed before the Shell exists, so a second start never opens the web profile's storage
    // that the first one is using.
    SingleInstance instance(owned);
    switch (instance.claim()) {
    case SingleInstance::Claim::Owned:
        break;
    case SingleInstance::Claim::HandedOver:
        spdlog::info("{} is already running (process {}, {}): its main window is shown, and this start ends",
                     ctx.package.product_name, instance.holderPid(), instance.heldFolder().toStdString());
        spdlog::shutdown();
        return 0;
    case SingleInstance::Claim::NoAnswer:
        spdlog::error("{} is already running (process {}, {}) but did not answer; this start ends",
                      ctx.package.product_name, instance.holderPid(), instance.heldFolder().toStdString());
        spdlog::shutdown();
        return 1;
    }

    int code = 0;
    {
        // The inner scope destroys the Shell while the QApplication and the logger are still
        // alive. onShow holds a reference to it, so it is cleared before the scope ends.
        Shell shell(ctx, hooks, paths);
        instance.onShow = [&shell] { show_main_window(shell.host()); };
        code = shell.exec();
        instance.onShow = nullptr;
    }
    spdlog::info("exiting with code {}", code);
    spdlog::shutdown();
    return code;
}

}  // namespace hv::shell
