#include "error_box.h"

#include <exception>

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace {

// Qt centres a dialog on its owner with a guess at the frames, one of 10 by 40 pixels where it
// can tell none, as without a window manager. This box centres its frame on the owner's, taking
// its own frame, not yet there while it opens, to be as wide as the owner's.
class CentredBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        if (const QWidget* owner = parentWidget()) {
            const QRect ownerFrame = owner->frameGeometry();
            const QRect ownerInside = owner->geometry();
            const QMargins frame(ownerInside.left() - ownerFrame.left(),
                                 ownerInside.top() - ownerFrame.top(),
                                 ownerFrame.right() - ownerInside.right(),
                                 ownerFrame.bottom() - ownerInside.bottom());
            QRect boxFrame({}, size().grownBy(frame));
            boxFrame.moveCenter(ownerFrame.center());
            // The geometry inside the frame, which every platform takes as it is given.
            setGeometry(boxFrame.marginsRemoved(frame));
        }
    }
};

ErrorBoxReplacement& currentReplacement() {
    static ErrorBoxReplacement replacement;
    return replacement;
}

}  // namespace

QString applicationTitle(const QString& executablePath) {
    // Cuts at the first dot and lowers all but the first character: WEALTH.bin.exe gives Wealth.
    const QString name = QFileInfo(executablePath).fileName().section(QLatin1Char('.'), 0, 0);
    return name.left(1) + name.mid(1).toLower();
}

QString errorBoxText(const QString& message) {
    // Compares character codes: letters and digits come after the full stop and get one added,
    // while a final full stop, exclamation mark or closing bracket does not.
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
    CentredBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, window);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

ErrorBoxReplacement replaceErrorBox(ErrorBoxReplacement replacement) {
    // Hands back the former replacement so the caller can restore it; an empty one brings back the
    // message box.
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
