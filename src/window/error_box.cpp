#include "error_box.h"

#include <exception>

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace {

ErrorBoxReplacement& currentReplacement() {
    static ErrorBoxReplacement replacement;
    return replacement;
}

}  // namespace

QString applicationTitle(const QString& executablePath) {
    const QString name = QFileInfo(executablePath).fileName().section(QLatin1Char('.'), 0, 0);
    return name.left(1) + name.mid(1).toLower();
}

QString errorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back() > QLatin1Char('.')) {
        return message + QLatin1Char('.');
    }
    return message;
}

void showErrorBox(QWidget* window, const QString& message) {
    const QString caption = applicationTitle(QCoreApplication::applicationFilePath());
    const QString text = errorBoxText(message);
    if (const auto& replacement = currentReplacement()) {
        replacement(caption, text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, window);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

ErrorBoxReplacement replaceErrorBox(ErrorBoxReplacement replacement) {
    return std::exchange(currentReplacement(), std::move(replacement));
}

bool reportErrors(QWidget* window, const std::function<void()>& command) {
    try {
        command();
        return true;
    } catch (const std::exception& error) {
        showErrorBox(window, QString::fromUtf8(error.what()));
    } catch (...) {
        showErrorBox(window, QStringLiteral("Unknown error"));
    }
    return false;
}
