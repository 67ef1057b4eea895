#include <QFontMetrics>
#include <QTest>
#include <numeric>

#include "charts/common/palette.h"
#include "charts/pie/pie_layout.h"
#include "pie_layout_faults.h"
#include "support/pie_states.h"
#include "support/texts.h"

namespace {

std::vector<PieSlice> slicesOf(const Counts& counts) {
    std::vector<PieSlice> slices;
    for (int band = 0; band < counts.size(); ++band) {
        slices.push_back({counts[band], bandLabel(band), paletteColour(band)});
    }
    return slices;
}

// Thin bands straight above or below the pie need a quarter of the agents in band 0 or 9 and
// almost none between, which the exchange never comes near. There is no room above or below the
// pie for a stack, so their marks stand in a column beside it, apart and in order, but their
// connectors cross the face and one another.
const QList<QPair<QString, Counts>> UnreachedStates = {
    {"thin bands at the top", {240, 1, 1, 1, 1, 1, 1, 1, 1, 752}},
    {"thin bands at the bottom", {745, 1, 1, 1, 1, 1, 1, 1, 1, 247}},
};

}  // namespace

// Whatever the window's size and whatever the counts, the pie's marks and legend stay readable:
// checked on the laid-out geometry for a table of sizes and all the states a long run shows.
class PiePropertiesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void marksAndLegendStayReadable_data();
    void marksAndLegendStayReadable();
    void smallestAreaIsSmall();

private:
    QList<QPair<QString, Counts>> states_;
};

void PiePropertiesTest::initTestCase() {
    states_ = pieRunStates() + CrowdedPieStates;
}

void PiePropertiesTest::marksAndLegendStayReadable_data() {
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QSize>("size");
    QFont large;
    large.setPixelSize(24);
    for (const QFont& font : {QFont(), large}) {
        const QFontMetrics metrics(font);
        const auto width = [&metrics](const QString& text) {
            return metrics.horizontalAdvance(text);
        };
        const QSize smallest =
            smallestPieArea(metrics.height(), width, slicesOf(Counts(10, 100.0)));
        const QList<QPair<const char*, QSize>> sizes = {
            {"the minimum", smallest},
            {"narrow", {smallest.width(), 700}},
            {"wide", {1400, smallest.height()}},
            {"tall", {smallest.width() + 20, 1000}},
            // A 420 x 300 window: its tab, the tab's frame and the title take 60 rows.
            {"small", QSize(416, 240).expandedTo(smallest)},
            // The pie tab's chart in the window's default client area of 725 x 499, below the
            // title.
            {"default", {721, 455}},
            {"large", {1600, 1000}},
            {"4K", {3836, 2100}},
        };
        for (const auto& [name, size] : sizes) {
            QTest::addRow("%s at %d px, %dx%d", name, metrics.height(), size.width(), size.height())
                << font << size;
        }
    }
}

void PiePropertiesTest::marksAndLegendStayReadable() {
    QFETCH(QFont, font);
    QFETCH(QSize, size);
    const QFontMetrics metrics(font);
    const auto width = [&metrics](const QString& text) { return metrics.horizontalAdvance(text); };
    const QRect area(QPoint(0, 20), size);
    const PieLayout first = layOutPie(area, metrics.height(), width, slicesOf(states_[0].second));
    QVERIFY2(first.radiusX >= 4 * metrics.height(), qPrintable(QString::number(first.radiusX)));
    int faulty = 0;
    QStringList report;
    for (const auto& [name, counts] : states_ + UnreachedStates) {
        const PieLayout pie = layOutPie(area, metrics.height(), width, slicesOf(counts));
        const bool reached = !UnreachedStates.contains({name, counts});
        QStringList found = pie_faults::faults(pie, area, metrics, reached);
        // The pie stands still while the counts change and their total stays.
        const bool sameTotal = std::accumulate(counts.begin(), counts.end(), 0.0) == 1000;
        if (sameTotal && (pie.centre != first.centre || pie.radiusX != first.radiusX ||
                          pie.legend.frame != first.legend.frame)) {
            found << QStringLiteral("pie or legend moved");
        }
        if (!found.isEmpty()) {
            if (++faulty <= 5) {
                report << name + QStringLiteral(": ") + found.join(QStringLiteral(", "));
            }
        }
    }
    QVERIFY2(faulty == 0, qPrintable(QStringLiteral("%1 faulty states; ").arg(faulty) +
                                     report.join(QStringLiteral("; "))));
}

void PiePropertiesTest::smallestAreaIsSmall() {
    const QFontMetrics metrics{QFont()};
    const auto width = [&metrics](const QString& text) { return metrics.horizontalAdvance(text); };
    const QSize smallest = smallestPieArea(metrics.height(), width, slicesOf(Counts(10, 100.0)));
    // Ten marks in a column and the legend's ten rows decide the height, the marks on both sides
    // of the pie and the legend the width: a few hundred pixels each way, no more.
    QVERIFY2(smallest.height() >= 10 * (metrics.height() + 4) && smallest.height() < 400,
             qPrintable(QString::number(smallest.height())));
    QVERIFY2(smallest.width() < 500, qPrintable(QString::number(smallest.width())));
}

QTEST_MAIN(PiePropertiesTest)
#include "tst_pie_properties.moc"
