/*
 * Runs osslsigncode on a file and turns its exit code and printed report into a SignatureCheck.
 * Each failure returns early with its own error text, and a result is valid only when the tool
 * succeeds and its report names a signer.
 */
#include "platform/code_signature.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace {

// osslsigncode names the signer in OpenSSL's one-line form ("/O=Zentrova/CN=Zentrova"); the
// common name is what Windows shows as the signer.
QString commonName(const QString& report)
{
    const qsizetype signers = report.indexOf(QStringLiteral("Signer's certificate:"));
    if (signers < 0) {
        return {};
    }
    static const QRegularExpression subject(QStringLiteral(R"(Subject:[^\n]*?/CN=([^/\n]+))"));
    // The search starts at the signer's heading, so subjects printed before it are passed over.
    // The name ends at the next slash or line end: /O=Example/CN=Example Ltd gives Example Ltd.
    const QRegularExpressionMatch match = subject.match(report, signers);
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

} // namespace

SignatureCheck verifyAuthenticode(const QString& path, const QString& caFile)
{
    SignatureCheck result;
    if (!QFileInfo(path).isFile()) {
        result.error = QStringLiteral("the file does not exist");
        return result;
    }
    QProcess verify;
    // Both output streams land in one report, so the texts searched for below are found whichever
    // stream carries them.
    verify.setProcessChannelMode(QProcess::MergedChannels);
    // The system's authorities are osslsigncode's own default; no shell, the path is one argument.
    QStringList arguments{QStringLiteral("verify"), QStringLiteral("-in"), path};
    if (!caFile.isEmpty()) {
        if (!QFileInfo(caFile).isFile()) {
            result.error = QStringLiteral("the certificate authorities to check against cannot be read");
            return result;
        }
        arguments << QStringLiteral("-CAfile") << caFile;
    }
    verify.start(QStringLiteral("osslsigncode"), arguments);
    if (!verify.waitForStarted(10000)) {
        result.error = QStringLiteral("the signature cannot be checked here (osslsigncode is missing)");
        return result;
    }
    if (!verify.waitForFinished(60000)) {
        verify.kill();
        // Gives the killed process a moment to end before the QProcess is destroyed on return.
        verify.waitForFinished(1000);
        result.error = QStringLiteral("the signature check did not end");
        return result;
    }
    const QString report = QString::fromUtf8(verify.readAll());
    // A crash is checked apart from the exit code, which means nothing after one.
    if (verify.exitStatus() != QProcess::NormalExit || verify.exitCode() != 0) {
        result.error = report.contains(QStringLiteral("No signature found"))
                           ? QStringLiteral("the file is not signed")
                           : QStringLiteral("the signature is not valid");
        return result;
    }
    result.signer = commonName(report);
    // A signature that passed but whose signer has no readable name still counts as a failure, so
    // valid implies a signer.
    result.valid = !result.signer.isEmpty();
    if (!result.valid) {
        result.error = QStringLiteral("the signer cannot be named");
    }
    return result;
}
