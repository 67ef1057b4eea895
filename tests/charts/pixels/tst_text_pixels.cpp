#include <QPainter>
#include <QWidget>
#include <QtTest>

#include "charts/pixels/text_pixels.h"

namespace {

// Draws its texts on a plain background, through one TextPixels kept from paint to paint or
// straight with drawStaticText; `stripe`, when set, crosses the first text.
class Canvas : public QWidget {
public:
    explicit Canvas(bool kept) : kept_(kept) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(120, 60);
    }

    QColor background = Qt::white;
    QColor pen = Qt::black;
    QStringList texts{QStringLiteral("0"), QStringLiteral("Band 7"), QStringLiteral("12,345")};
    QList<QPoint> positions{{3, 4}, {40, 20}, {10, 38}};
    QRect stripe;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), background);
        painter.fillRect(stripe, Qt::blue);
        painter.setPen(pen);
        for (qsizetype index = 0; index < texts.size(); ++index) {
            const QStaticText text(texts[index]);
            if (kept_) {
                pixels_.draw(painter, rect(), positions[index], text);
            } else {
                painter.drawStaticText(positions[index], text);
            }
        }
    }

private:
    bool kept_;
    TextPixels pixels_;
};

QImage render(Canvas& canvas, qreal ratio, QPoint offset) {
    QImage image((canvas.size() + QSize(offset.x(), offset.y())) * ratio,
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::red);
    canvas.render(&image, offset);
    return image;
}

enum class Change { None, Moved, Striped, OtherBackground, OtherPen };

}  // namespace

Q_DECLARE_METATYPE(Change)

class TextPixelsTest : public QObject {
    Q_OBJECT

private slots:
    void drawsAsStaticTextDoes_data();
    void drawsAsStaticTextDoes();
};

void TextPixelsTest::drawsAsStaticTextDoes_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<Change>("change");

    for (const qreal ratio : {1.0, 2.0}) {
        const QByteArray at = "ratio " + QByteArray::number(ratio) + ", ";
        QTest::newRow(at + "same again") << ratio << QPoint() << Change::None;
        QTest::newRow(at + "shifted in the target") << ratio << QPoint(7, 3) << Change::None;
        QTest::newRow(at + "texts moved") << ratio << QPoint(1, 2) << Change::Moved;
        QTest::newRow(at + "stripe under a text") << ratio << QPoint() << Change::Striped;
        QTest::newRow(at + "another background") << ratio << QPoint() << Change::OtherBackground;
        QTest::newRow(at + "another pen") << ratio << QPoint() << Change::OtherPen;
    }
    QTest::newRow("ratio 1.5") << 1.5 << QPoint(1, 1) << Change::Moved;
}

// Each canvas paints twice, so the kept one draws from its pixels the second time.
void TextPixelsTest::drawsAsStaticTextDoes() {
    QFETCH(qreal, ratio);
    QFETCH(QPoint, offset);
    QFETCH(Change, change);

    Canvas kept(true);
    Canvas plain(false);
    for (Canvas* canvas : {&kept, &plain}) {
        canvas->background = QColor(255, 255, 225);
        render(*canvas, ratio, offset);
        switch (change) {
            case Change::None:
                break;
            case Change::Moved:
                canvas->positions = {{60, 3}, {5, 22}, {71, 40}};
                break;
            case Change::Striped:
                canvas->stripe = QRect(0, 9, 120, 2);
                break;
            case Change::OtherBackground:
                canvas->background = Qt::white;
                break;
            case Change::OtherPen:
                canvas->pen = Qt::darkGreen;
                break;
        }
    }
    const QImage expected = render(plain, ratio, offset);
    QCOMPARE(render(kept, ratio, offset), expected);
    // The texts show at all, so a picture without them cannot pass.
    plain.texts.clear();
    QVERIFY(render(plain, ratio, offset) != expected);
}

QTEST_MAIN(TextPixelsTest)
#include "tst_text_pixels.moc"
