#pragma once

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QWidget>

// Strokes its path on white, through one stroke cache kept from paint to paint (any type with
// stroke(painter, area, path, pen)), or straight with QPainter::strokePath. The path is a
// QPainterPath or any type with path() giving one.
template <typename Cache, typename Path = QPainterPath>
class StrokeCanvas : public QWidget {
public:
    StrokeCanvas(bool cached, QSize size) : cached_(cached) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(size);
    }

    Path path;
    QPen pen{Qt::black, 1};

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (cached_) {
            cache_.stroke(painter, rect(), path, pen);
        } else {
            painter.strokePath(asPath(path), pen);
        }
    }

private:
    static const QPainterPath& asPath(const QPainterPath& path) { return path; }
    template <typename Other>
    static QPainterPath asPath(const Other& other) {
        return other.path();
    }

    bool cached_;
    Cache cache_;
};

// The widget rendered at `ratio` into red, `offset` logical pixels in.
inline QImage renderAt(QWidget& widget, qreal ratio, QPoint offset) {
    QImage image((widget.size() + QSize(offset.x(), offset.y())) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::red);
    widget.render(&image, offset);
    return image;
}
