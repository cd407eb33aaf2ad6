#include "shell/asset_scheme.h"

#include <QBuffer>
#include <QUrl>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace hv::shell {

void registerAppScheme() {
    QWebEngineUrlScheme scheme(kScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    // Not LocalScheme: on a local origin Chromium lets history.pushState change only
    // the query and fragment, and the pages route by path.
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalAccessAllowed |
                    QWebEngineUrlScheme::CorsEnabled);
    QWebEngineUrlScheme::registerScheme(scheme);
}

QString appOrigin() { return QStringLiteral("hv://app"); }

// Exactly hv://app: "hv://evil@app/" and "hv://app:8443/" name the same host but
// are other origins, which the scheme handler does not serve.
bool isAppUrl(const QUrl& url) {
    return url.scheme() == QLatin1String(kScheme) && url.host() == QLatin1String(kHost) && url.userInfo().isEmpty() &&
           url.port() == -1;
}

AssetSchemeHandler::AssetSchemeHandler(const AssetTable& table, QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), m_table(table) {}

void AssetSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
    const QUrl url = job->requestUrl();
    if (url.host() != QLatin1String(kHost) || job->requestMethod() != "GET") {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    if (m_first && m_first(job)) return;
    const QByteArray path = url.path(QUrl::FullyDecoded).toUtf8();
    const AssetEntry* entry = resolve_asset(m_table, std::string_view(path.constData(), path.size()));
    if (!entry) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    auto bytes = decompress_asset(m_table, *entry);
    if (!bytes) {
        job->fail(QWebEngineUrlRequestJob::RequestFailed);
        return;
    }
    auto* buffer = new QBuffer(job);
    buffer->setData(reinterpret_cast<const char*>(bytes->data()), static_cast<qsizetype>(bytes->size()));
    buffer->open(QIODevice::ReadOnly);
    const std::string_view type = content_type_for(entry->path);
    job->reply(QByteArray(type.data(), static_cast<qsizetype>(type.size())), buffer);
}

}  // namespace hv::shell
