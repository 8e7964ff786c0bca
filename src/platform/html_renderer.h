#pragma once

#include <QByteArray>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// Turns an HTML document into a PNG picture.
class HtmlRenderer : public QObject {
    Q_OBJECT
public:
    // png is none when nothing could be rendered, with the reason in error.
    using Done = std::function<void(const std::optional<QByteArray>& png, const QString& error)>;

    using QObject::QObject;

    // Renders into a viewport of the given size; done runs once, later, on this thread, unless
    // the renderer is destroyed first.
    virtual void render(const QString& html, QSize viewport, Done done) = 0;

    // The headless browser of this machine (Chromium on Linux, Microsoft Edge on Windows), or
    // nullptr when there is none.
    static std::unique_ptr<HtmlRenderer> forThisMachine();
};

// A browser run once per picture: a fresh profile folder, no network, and a time limit after
// which it is killed. The page is a file of that folder; nothing else is read. Pages keep scripts
// off with their own Content-Security-Policy (see ReceiptDocument).
class HeadlessBrowserRenderer : public HtmlRenderer {
    Q_OBJECT
public:
    explicit HeadlessBrowserRenderer(QString program, std::chrono::milliseconds limit = std::chrono::seconds(60),
                                     QObject* parent = nullptr);

    static std::optional<QString> findBrowser();
    static QStringList arguments(const QString& profileDir, const QString& pictureFile, const QString& pageFile,
                                 QSize viewport);

    void render(const QString& html, QSize viewport, Done done) override;

private:
    QString program_;
    std::chrono::milliseconds limit_;
};
