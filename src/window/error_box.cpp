#include "error_box.h"

#include <exception>

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace {

ErrorBoxReplacement& Replacement() {
    static ErrorBoxReplacement replacement;
    return replacement;
}

}  // namespace

QString ApplicationTitle(const QString& executablePath) {
    const QString name = QFileInfo(executablePath).fileName().section(QLatin1Char('.'), 0, 0);
    return name.left(1) + name.mid(1).toLower();
}

QString ErrorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back() > QLatin1Char('.')) {
        return message + QLatin1Char('.');
    }
    return message;
}

void ShowErrorBox(const QString& message) {
    const QString caption = ApplicationTitle(QCoreApplication::applicationFilePath());
    const QString text = ErrorBoxText(message);
    if (const auto& replacement = Replacement()) {
        replacement(caption, text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

ErrorBoxReplacement ReplaceErrorBox(ErrorBoxReplacement replacement) {
    return std::exchange(Replacement(), std::move(replacement));
}

bool ReportErrors(const std::function<void()>& command) {
    try {
        command();
        return true;
    } catch (const std::exception& error) {
        ShowErrorBox(QString::fromUtf8(error.what()));
    } catch (...) {
        ShowErrorBox(QStringLiteral("Unknown error"));
    }
    return false;
}
