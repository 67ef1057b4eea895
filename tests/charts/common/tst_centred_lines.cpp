/*
 * Holds CentredLines to the picture that QPainter::drawText makes of the same centred lines, pixel
 * for pixel, over several fonts and device pixel ratios. `render` sets up image and painter alike
 * for both ways of drawing; `plain` fills it with drawText and `kept` with a CentredLines object
 * that the caller owns, so what the object keeps outlives a single image. differingPixels then
 * compares the two. The count from layouts() shows how often the object had to shape text instead
 * of reusing what it had.
 */
#include <QPainter>
#include <QTest>

#include "charts/common/centred_lines.h"
#include "window/form_font.h"

namespace {

struct FontCase {
    const char* name;
    QFont font;
};

QFont dejaVu(int pointSize) {
    QFont font(QStringLiteral("DejaVu Sans"), pointSize);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QList<FontCase> fonts() {
    QFont bold = formFont();
    bold.setBold(true);
    QFont spaced = dejaVu(8);
    // A fraction of a pixel between letters puts glyphs at positions that are not whole pixels,
    // where a difference in rounding would show.
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 1.3);
    QFont stretched = formFont();
    stretched.setLetterSpacing(QFont::PercentageSpacing, 115);
    stretched.setWordSpacing(2.5);
    return {{"form font", formFont()},          {"DejaVu Sans", dejaVu(8)},
            {"bold form font", bold},           {"letter-spaced DejaVu Sans", spaced},
            {"stretched form font", stretched}, {"large DejaVu Sans", dejaVu(30)}};
}

const qreal Ratios[] = {1, 2, 1.5};

// Where the title goes: inside a larger picture, not at its corner, as wide as a small widget
// and as high as the lines and their spacing.
QRect titleBand(const QFont& font, qsizetype lines) {
    // The eight pixels beyond the lines' height give the centring a gap to share: two lines of 15
    // pixels get a band 38 high, with 4 pixels above and 4 below.
    return {7, 3, 260, QFontMetrics(font).height() * int(lines) + 8};
}

// The lines drawn by `draw` in `font` on a button face, at `ratio` device pixels a pixel.
template <typename Draw>
QImage render(const QFont& font, qreal ratio, qsizetype lines, Draw draw) {
    const QRect band = titleBand(font, lines);
    // The picture reaches 13 pixels past the band on the right (7 + 260 = 267 of 280) and 6 below
    // it, so ink that strays outside the band is compared too.
    QImage image((band.size() + QSize(20, 9)) * ratio, QImage::Format_ARGB32_Premultiplied);
    // Has to come before the painter is made, so that band and font are measured in logical pixels
    // at each ratio.
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(240, 240, 240));
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    draw(painter, band);
    return image;
}

QImage plain(const QFont& font, qreal ratio, const QStringList& lines) {
    return render(font, ratio, lines.size(), [&](QPainter& painter, const QRect& band) {
        // Without a single-line flag drawText breaks at '\n', so the joined text is centred as one
        // block of lines.
        painter.drawText(band, Qt::AlignCenter, lines.join(QLatin1Char('\n')));
    });
}

QImage kept(CentredLines& centred, const QFont& font, qreal ratio, const QStringList& lines) {
    return render(font, ratio, lines.size(), [&](QPainter& painter, const QRect& band) {
        centred.draw(painter, band, lines);
    });
}

int differingPixels(const QImage& left, const QImage& right) {
    if (left.size() != right.size()) {
        // No count can be negative, so a check for 0 fails on pictures of different sizes.
        return -1;
    }
    int count = 0;
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x) {
            count += left.pixel(x, y) != right.pixel(x, y);
        }
    }
    return count;
}

QString fontCase(const FontCase& font, qreal ratio) {
    return QStringLiteral("%1 at ratio %2").arg(QLatin1String(font.name)).arg(ratio);
}

}  // namespace

class CentredLinesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void keptGlyphsDrawWhatDrawTextDraws();
    void numbersAfterATextCostNoLayoutOfTheirOwn();
    void linesPastTheRectangleAreLeftOut();
    void anotherFontShapesTheLinesAgain();
    void linesItCannotKeepGoToDrawText_data();
    void linesItCannotKeepGoToDrawText();
};

void CentredLinesTest::initTestCase() {
    // Qt quietly substitutes another family for one that is not installed. Failing here stops the
    // whole run, as Qt Test runs no further test once initTestCase fails.
    QVERIFY(QFontInfo(dejaVu(8)).family().startsWith(QStringLiteral("DejaVu Sans")));
}

// One object per font and ratio, as a chart keeps it from frame to frame: the numbers after
// "Step " are put together from its digits, other lines drawn again from what was kept.
void CentredLinesTest::keptGlyphsDrawWhatDrawTextDraws() {
    // An empty line still takes up height, so the one after "Step 9" moves that line up from the
    // middle of the band.
    const QList<QStringList> titles = {
        {"Step 0"},
        {"Step 7"},
        {"Step 11"},
        {"Step 110"},
        {"Step 123456789"},
        {"Step 2147483647"},
        {""},
        {"Distribution", "Step 42"},
        {"Step 9", ""},
        {"Total "},
        {"Total ", "  of a  run "},
        {"Step 1234567890 of a run whose title is far wider than the widget"},
        // The form's font kerns a "7" after a full stop, and only there.
        {"Run no.17"},
        {"Run no.71"},
        {"1000"},
    };
    for (const FontCase& font : fonts()) {
        for (const qreal ratio : Ratios) {
            CentredLines centred;
            // The first pass starts with nothing kept; the second draws the same titles from
            // whatever the first left behind.
            for (int pass = 0; pass < 2; ++pass) {
                for (const QStringList& title : titles) {
                    const QString where = QStringLiteral("%1, \"%2\", pass %3")
                                              .arg(fontCase(font, ratio), title.join('|'))
                                              .arg(pass);
                    const QImage image = render(font.font, ratio, title.size(),
                                                [&](QPainter& painter, const QRect& band) {
                                                    centred.draw(painter, band, title);
                                                });
                    const int differing = differingPixels(image, plain(font.font, ratio, title));
                    QVERIFY2(differing == 0,
                             qPrintable(QStringLiteral("%1: %2 pixels").arg(where).arg(differing)));
                }
            }
        }
    }
}

// A title that changes every frame: "Step " is shaped once, then with each digit after it, then
// with each digit and every pair of digits after it; the numbers up to a thousand cost nothing.
void CentredLinesTest::numbersAfterATextCostNoLayoutOfTheirOwn() {
    for (const FontCase& font : fonts()) {
        CentredLines centred;
        for (int step = 0; step < 1000; step += 11) {
            kept(centred, font.font, 1, {QStringLiteral("Step %1").arg(step)});
        }
        // Steps 0, 11 and so on to 990 make 91 titles, yet the count is 21: one layout of the
        // text, ten with a digit after it and ten with a digit and the pairs after it.
        QVERIFY2(
            centred.layouts() == 21,
            qPrintable(QStringLiteral("%1: %2 layouts").arg(font.name).arg(centred.layouts())));
        // Four digits go past the numbers drawn in the loop, so this checks how longer numbers are
        // put together. It comes after the count and is not part of it.
        const QImage expected = plain(font.font, 1, {"Step 2026"});
        QCOMPARE_EQ(differingPixels(kept(centred, font.font, 1, {"Step 2026"}), expected), 0);
    }
}

// Three lines in a band one line high: the first two are laid out and centred, the third not.
void CentredLinesTest::linesPastTheRectangleAreLeftOut() {
    const QStringList title = {"Distribution", "of wealth", "Step 30"};
    for (const FontCase& font : fonts()) {
        for (const qreal ratio : Ratios) {
            CentredLines centred;
            const auto draw = [&](QPainter& painter, const QRect& band) {
                // The band is three lines and 8 pixels high, so a third of it is one line and 2
                // pixels: with lines of 15, 53 / 3 = 17.
                const QRect oneLine(band.topLeft(), QSize(band.width(), band.height() / 3));
                centred.draw(painter, oneLine, title);
            };
            const auto drawText = [&](QPainter& painter, const QRect& band) {
                const QRect oneLine(band.topLeft(), QSize(band.width(), band.height() / 3));
                painter.drawText(oneLine, Qt::AlignCenter, title.join(QLatin1Char('\n')));
            };
            const int differing = differingPixels(render(font.font, ratio, 3, draw),
                                                  render(font.font, ratio, 3, drawText));
            QVERIFY2(
                differing == 0,
                qPrintable(
                    QStringLiteral("%1: %2 pixels").arg(fontCase(font, ratio)).arg(differing)));
        }
    }
}

// One object kept while the widget's font changes, at every ratio in turn.
void CentredLinesTest::anotherFontShapesTheLinesAgain() {
    const QList<QStringList> titles = {{"Step 5"}, {"Distribution", "Step 16"}};
    CentredLines centred;
    // The font changes in the inner loop, so each font comes back at the next ratio after five
    // others were drawn. Glyphs kept for another font or ratio and used again would show as
    // differing pixels.
    for (const qreal ratio : Ratios) {
        for (const FontCase& font : fonts()) {
            for (const QStringList& title : titles) {
                const int differing = differingPixels(kept(centred, font.font, ratio, title),
                                                      plain(font.font, ratio, title));
                QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1, \"%2\": %3 pixels")
                                                        .arg(fontCase(font, ratio), title.join('|'))
                                                        .arg(differing)));
            }
        }
    }
}

void CentredLinesTest::linesItCannotKeepGoToDrawText_data() {
    QTest::addColumn<QStringList>("title");
    QTest::addColumn<bool>("underlined");
    QTest::addColumn<bool>("rightToLeft");
    QTest::newRow("a line break inside a line") << QStringList{"Step\n5"} << false << false;
    QTest::newRow("a tab") << QStringList{"Step\t5"} << false << false;
    QTest::newRow("a separator of length variants")
        << QStringList{QString("Step 5") + QChar(0x9c) + "5"} << false << false;
    QTest::newRow("right-to-left text")
        << QStringList{QString::fromUtf8("צעד 5")} << false << false;
    QTest::newRow("an underlined font") << QStringList{"Step 5"} << true << false;
    // The text is one that is kept in other tests; the direction set on the painter is what rules
    // it out here.
    QTest::newRow("a painter laying out right to left") << QStringList{"Step 5"} << false << true;
}

void CentredLinesTest::linesItCannotKeepGoToDrawText() {
    QFETCH(QStringList, title);
    QFETCH(bool, underlined);
    QFETCH(bool, rightToLeft);
    QFont font = formFont();
    font.setUnderline(underlined);
    // Applied to both painters, since each call of `render` makes a new one with the default
    // direction.
    const auto setUp = [&](QPainter& painter) {
        painter.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    };
    for (const qreal ratio : Ratios) {
        // New for each ratio, so the count of layouts below covers this title alone.
        CentredLines centred;
        const QImage expected = render(font, ratio, 1, [&](QPainter& painter, const QRect& band) {
            setUp(painter);
            painter.drawText(band, Qt::AlignCenter, title.join(QLatin1Char('\n')));
        });
        const QImage image = render(font, ratio, 1, [&](QPainter& painter, const QRect& band) {
            setUp(painter);
            centred.draw(painter, band, title);
        });
        QCOMPARE_EQ(differingPixels(image, expected), 0);
        // Equal pixels alone would not show which way was taken; no layouts means that the object
        // shaped nothing itself.
        QCOMPARE(centred.layouts(), 0);
    }
}

// Creates the application object that fonts need before the slots run.
QTEST_MAIN(CentredLinesTest)
#include "tst_centred_lines.moc"
