// The baseline of the app-level benchmarks: the least Qt WebEngine program that
// shows one page, printing "loaded" when the page has finished loading.
// With --channel the page also gets a QWebChannel with one object whose `echo`
// returns its argument: the floor of any bridge call (no JSON of our own, no
// command table, no origin check).
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>
#include <cstdio>
#include <cstdlib>
#include <cstring>

class Echo : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE QString echo(const QString& text) { return text; }
};

int main(int argc, char** argv) {
    if (::geteuid() == 0) ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    const bool withChannel = argc > 1 && std::strcmp(argv[1], "--channel") == 0;
    QApplication app(argc, argv);
    QWebEngineView view;
    QObject::connect(&view, &QWebEngineView::loadFinished, [](bool) {
        std::printf("loaded\n");
        std::fflush(stdout);
    });
    Echo echo;
    QWebChannel channel;
    if (withChannel) {
        channel.registerObject(QStringLiteral("echo"), &echo);
        view.page()->setWebChannel(&channel);
        QFile f(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
        f.open(QIODevice::ReadOnly);
        QWebEngineScript script;
        script.setInjectionPoint(QWebEngineScript::DocumentCreation);
        script.setWorldId(QWebEngineScript::MainWorld);
        script.setSourceCode(QString::fromUtf8(f.readAll()) + QStringLiteral(
            "\nwindow.__bareEcho = new Promise(function (r) {"
            " new QWebChannel(qt.webChannelTransport, function (c) { r(c.objects.echo); }); });"));
        view.page()->scripts().insert(script);
    }
    view.resize(1160, 680);
    view.setHtml(QStringLiteral("<!doctype html><html lang=zh-CN><body><div id=root>衡岫 Zuzu</div></body></html>"));
    view.show();
    return app.exec();
}

#include "bare_webengine.moc"
