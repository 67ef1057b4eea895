#include <QPainter>
#include <QTest>
#include <QWidget>

#include <vector>

#include "charts/pixels/text_pixels.h"

namespace {

// Draws its texts on a plain background, through one TextPixels kept from paint to paint or
// straight with drawStaticText; `stripe`, when set, is painted before the texts, as a zoom band
// or a grid line might lie under a label.
class Canvas : public QWidget {
public:
    explicit Canvas(bool kept) : kept_(kept) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(120, 60);
        QFont pixelFont(QStringLiteral("DejaVu Sans"));
        pixelFont.setPixelSize(11);
        setFont(pixelFont);
    }

    QColor background = QColor(255, 255, 225);
    QColor pen = Qt::black;
    QStringList texts{QStringLiteral("0"), QStringLiteral("Band 7"), QStringLiteral("12,345"),
                      QStringLiteral("jolly (fig.)")};
    // Not a QList: at -O3 GCC 12 takes its copy of this list for a read of uninitialised memory.
    std::vector<QPoint> positions{{3, 4}, {40, 20}, {10, 38}, {50, 2}};
    QRect stripe;
    QColor stripeColour = Qt::black;

    const TextPixels& pixels() const { return pixels_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), background);
        painter.fillRect(stripe, stripeColour);
        painter.setPen(pen);
        TextPixels::Pass pass(pixels_, painter, rect());
        for (qsizetype index = 0; index < texts.size(); ++index) {
            const QStaticText text(texts[index]);
            if (kept_) {
                pass.draw(positions[index], text);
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

enum class Change {
    None,
    Moved,
    PartlyOutside,
    Striped,
    OtherBackground,
    OtherPen,
    PointFont,
    Grown,
};

void apply(Change change, Canvas& canvas) {
    switch (change) {
        case Change::None:
            break;
        case Change::Moved:
            canvas.positions = {{60, 3}, {5, 22}, {71, 40}, {1, 47}};
            break;
        case Change::PartlyOutside:
            canvas.positions = {{-3, 4}, {100, 20}, {10, 52}, {30, -5}};
            break;
        case Change::Striped:
            // Across the top of "0", through "Band 7" and under the first letters of "12,345".
            canvas.stripe = QRect(0, 5, 120, 2);
            canvas.stripe |= QRect(42, 18, 1, 30);
            break;
        case Change::OtherBackground:
            canvas.background = Qt::white;
            break;
        case Change::OtherPen:
            canvas.pen = QColor(0, 100, 0);
            break;
        case Change::PointFont:
            canvas.setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
            break;
        case Change::Grown:
            canvas.resize(300, 200);
            canvas.positions = {{3, 150}, {240, 20}, {10, 180}, {250, 185}};
            break;
    }
}

}  // namespace

Q_DECLARE_METATYPE(Change)

class TextPixelsTest : public QObject {
    Q_OBJECT

private slots:
    void drawsAsStaticTextDoes_data();
    void drawsAsStaticTextDoes();
    void capturesEachTextOnceHoweverOftenItShows();
    void keepsTheFaintestEdgesOfAGlyph();
};

void TextPixelsTest::drawsAsStaticTextDoes_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<Change>("change");

    const QList<std::pair<const char*, Change>> changes{
        {"same again", Change::None},
        {"texts moved", Change::Moved},
        {"texts partly outside", Change::PartlyOutside},
        {"stripe under texts", Change::Striped},
        {"another background", Change::OtherBackground},
        {"another pen", Change::OtherPen},
        {"a font in points", Change::PointFont},
        {"widget grown", Change::Grown},
    };
    for (const qreal ratio : {1.0, 2.0, 1.5}) {
        for (const auto& [name, change] : changes) {
            QTest::addRow("ratio %g, %s", ratio, name) << ratio << QPoint() << change;
        }
        QTest::addRow("ratio %g, shifted in the target", ratio)
            << ratio << QPoint(7, 3) << Change::None;
    }
}

// Each canvas paints once, is changed, then paints twice, so the kept one copies from its pixels
// the last time wherever it can.
void TextPixelsTest::drawsAsStaticTextDoes() {
    QFETCH(qreal, ratio);
    QFETCH(QPoint, offset);
    QFETCH(Change, change);

    Canvas kept(true);
    Canvas plain(false);
    for (Canvas* canvas : {&kept, &plain}) {
        render(*canvas, ratio, offset);
        apply(change, *canvas);
        render(*canvas, ratio, offset);
    }
    const QImage expected = render(plain, ratio, offset);
    QCOMPARE(render(kept, ratio, offset), expected);
    QVERIFY(kept.pixels().captures() > 0);
    // The texts show at all, so a picture without them cannot pass.
    plain.texts.clear();
    plain.positions.clear();
    QVERIFY(render(plain, ratio, offset) != expected);
}

// A band moving over the texts, texts half out of the widget, one cut off in every other size of
// it and one laid out far outside, as a deep zoom may place a tick label: every frame is what the
// plain painter draws, and once each text has been seen on each background, showing it again
// captures nothing.
void TextPixelsTest::capturesEachTextOnceHoweverOftenItShows() {
    Canvas kept(true);
    Canvas plain(false);
    const auto frame = [](Canvas& canvas, int index) {
        canvas.resize(index % 10 < 5 ? QSize(120, 60) : QSize(90, 45));
        canvas.stripe = QRect(0, index % 60, 120, 1) | QRect(index % 120, 0, 1, 60);
        canvas.positions = {{-4, 4}, {40, 20}, {75, 38}, {70, -6}, {30, 400}};
    };
    for (Canvas* canvas : {&kept, &plain}) {
        canvas->texts.append(QStringLiteral("far below"));
    }
    int capturesAfterFirstRound = 0;
    for (int round = 0; round < 3; ++round) {
        for (int index = 0; index < 120; ++index) {
            frame(kept, index);
            frame(plain, index);
            const QImage expected = render(plain, 1, {});
            QCOMPARE(render(kept, 1, {}), expected);
        }
        if (round == 0) {
            capturesAfterFirstRound = kept.pixels().captures();
        }
    }
    QCOMPARE(kept.pixels().captures(), capturesAfterFirstRound);
    // At most each of the four texts within reach on the background and on the band.
    QVERIFY2(capturesAfterFirstRound <= 4 * 2,
             qPrintable(QString::number(capturesAfterFirstRound)));
}

// On a background a shade off the pen the faint edges of the glyphs change nothing, yet they do
// on a light line next to the text, which each row and each column of the picture in turn is.
void TextPixelsTest::keepsTheFaintestEdgesOfAGlyph() {
    Canvas kept(true);
    Canvas plain(false);
    for (Canvas* canvas : {&kept, &plain}) {
        canvas->background = QColor(1, 1, 1);
        canvas->stripeColour = Qt::white;
        render(*canvas, 1, {});
    }
    for (int y = 0; y < kept.height(); ++y) {
        kept.stripe = plain.stripe = QRect(0, y, kept.width(), 1);
        QCOMPARE(render(kept, 1, {}), render(plain, 1, {}));
    }
    for (int x = 0; x < kept.width(); ++x) {
        kept.stripe = plain.stripe = QRect(x, 0, 1, kept.height());
        QCOMPARE(render(kept, 1, {}), render(plain, 1, {}));
    }
}

QTEST_MAIN(TextPixelsTest)
#include "tst_text_pixels.moc"
