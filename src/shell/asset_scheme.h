// The app's own origin: the secure custom scheme "hv" with host "app", serving the
// embedded asset table (decompressed per request) with history-route fallback.
#pragma once

#include <QWebEngineUrlSchemeHandler>
#include <functional>

#include "lib/assets.h"

namespace hv::shell {

inline constexpr const char* kScheme = "hv";
inline constexpr const char* kHost = "app";

// Registers the scheme; must run before the QApplication exists.
void registerAppScheme();

// The app's origin, "hv://app".
QString appOrigin();
// Whether `url` is on the app's own origin.
bool isAppUrl(const QUrl& url);

class AssetSchemeHandler : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
public:
    AssetSchemeHandler(const AssetTable& table, QObject* parent = nullptr);
    void requestStarted(QWebEngineUrlRequestJob* job) override;
    // Asked first for every GET on the origin; true when it took the job.
    void setFirst(std::function<bool(QWebEngineUrlRequestJob*)> first) { m_first = std::move(first); }

private:
    const AssetTable& m_table;
    std::function<bool(QWebEngineUrlRequestJob*)> m_first;
};

}  // namespace hv::shell
