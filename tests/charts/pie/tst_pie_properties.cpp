#include <QFontMetrics>
#include <QtTest>
#include <numeric>

#include "charts/common/palette.h"
#include "charts/pie/pie_layout.h"
#include "model/bands.h"
#include "model/random.h"
#include "pie_layout_faults.h"
#include "support/texts.h"

namespace {

using Counts = QList<double>;

std::vector<PieSlice> slicesOf(const Counts& counts) {
    std::vector<PieSlice> slices;
    for (int band = 0; band < counts.size(); ++band) {
        slices.push_back({counts[band], bandLabel(band), paletteColour(band)});
    }
    return slices;
}

Counts countsOf(const wealth::Holdings& holdings) {
    const wealth::BandCounts bands = wealth::countBands(holdings);
    return Counts(bands.begin(), bands.end());
}

// The pies a run shows: the ten equal slices, then the band counts after every 11 steps of a
// run of the model until long after it has settled.
QList<QPair<QString, Counts>> runStates() {
    QList<QPair<QString, Counts>> states{{QStringLiteral("start"), Counts(10, 100.0)}};
    wealth::Random random;
    random.seed(20261222);
    wealth::Holdings holdings{};
    holdings.fill(100);
    std::int32_t step = 0;
    while (step < 6000) {
        for (int pass = 0; pass < 11; ++pass) {
            wealth::ExchangeStep(holdings, step, random);
        }
        states.append({QStringLiteral("step %1").arg(step), countsOf(holdings)});
    }
    return states;
}

// States a run reaches rarely or only in the thin bands' worst arrangement.
const QList<QPair<QString, Counts>> CrowdedStates = {
    {"after 100 steps", {3, 21, 96, 216, 278, 226, 119, 33, 7, 1}},
    {"equilibrium", {412, 233, 150, 96, 51, 30, 17, 7, 3, 1}},
    {"empty bands among thin ones", {395, 262, 160, 95, 50, 25, 9, 0, 3, 1}},
    {"empty bands in a row", {520, 301, 120, 50, 6, 0, 0, 0, 2, 1}},
    {"nine thin bands above three o'clock", {1, 1, 1, 1, 1, 1, 1, 1, 1, 991}},
    {"nine thin bands below three o'clock", {991, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {"thin bands at nine o'clock", {496, 1, 1, 1, 1, 1, 1, 1, 1, 496}},
    {"every band empty but one", {0, 0, 0, 0, 1000, 0, 0, 0, 0, 0}},
    {"every band empty", Counts(10, 0.0)},
};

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
    states_ = runStates() + CrowdedStates;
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
