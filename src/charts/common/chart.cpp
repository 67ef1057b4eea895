/*
 * Splits the widget into a title band and the chart area below it, and repaints when the title
 * changes. The band's height is worked out from the text cache's line height at each call, so it
 * follows a font change.
 */
#include "charts/common/chart.h"

#include <QEvent>
#include <QPainter>

namespace {
constexpr int TitleSpacing = 4;
}

Chart::Chart(QWidget* parent) : QWidget(parent), texts_(font()) {
    setBackgroundRole(QPalette::Button);
}

void Chart::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        ++fontGeneration_;
        texts_.setFont(font());
    }
    QWidget::changeEvent(event);
}

void Chart::setTitle(const QStringList& lines) {
    if (lines != title_) {
        title_ = lines;
        update();
    }
}

QRect Chart::titleRect() const {
    if (title_.isEmpty()) {
        return {};
    }
    // Two title lines of 15 pixels each give 2 * 15 + 2 * 4 = 38.
    const int height = texts_.lineHeight() * int(title_.size()) + 2 * TitleSpacing;
    return {0, 0, width(), height};
}

QRect Chart::chartArea() const {
    // Without a title the band is a null rectangle of height 0.
    return rect().adjusted(0, titleRect().height(), 0, 0);
}

void Chart::paintTitle(QPainter& painter) {
    if (title_.isEmpty()) {
        return;
    }
    // Only the pen changes; saving the whole painter state costs more than the title's pixels.
    const QPen pen = painter.pen();
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(titleRect(), Qt::AlignCenter, title_.join(QLatin1Char('\n')));
    painter.setPen(pen);
}
