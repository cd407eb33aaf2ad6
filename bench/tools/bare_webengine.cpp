// The baseline of the start-up benchmark: the least Qt WebEngine program that
// shows one page, printing "loaded" when the page has finished loading.
#include <unistd.h>

#include <QApplication>
#include <QWebEngineView>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (::geteuid() == 0) ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    QApplication app(argc, argv);
    QWebEngineView view;
    QObject::connect(&view, &QWebEngineView::loadFinished, [](bool) {
        std::printf("loaded\n");
        std::fflush(stdout);
    });
    view.resize(1160, 680);
    view.setHtml(QStringLiteral("<!doctype html><html lang=zh-CN><body><div id=root>衡岫 Zuzu</div></body></html>"));
    view.show();
    return app.exec();
}
