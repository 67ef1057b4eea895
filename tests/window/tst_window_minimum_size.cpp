/*
 * Shrinks the real form as far as its layout allows, then runs the simulation on that one window
 * and checks each sampled pie. Every sample goes through the same path: advance the model, refresh
 * the form, render the pie, then inspect the layout it reports.
 */
#include <QTest>

#include "charts/pie/pie_layout_faults.h"
#include "model/random.h"
#include "support/form_probe.h"
#include "support/scripted_user.h"

// The window cannot be made smaller than its pie needs, and at that size a long run's pies keep
// every mark and legend row readable.
class WindowMinimumSizeTest : public QObject {
    Q_OBJECT

private slots:
    void pieStaysReadableAtTheSmallestWindow();
};

void WindowMinimumSizeTest::pieStaysReadableAtTheSmallestWindow() {
    // Declared before the form, so it is destroyed after it and covers the form's whole lifetime.
    const UnexpectedErrorBoxes unexpectedErrors;
    TForm1 form;
    TForm1Probe probe{form};
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.centralWidget()->size(), QSize(725, 499));

    // Deliberately below the minimum, so the size constraints decide the final size, not this
    // request.
    form.resize(100, 80);
    QCoreApplication::processEvents();
    PieChart* pie = probe.pie();
    const QSize smallest = pie->minimumSizeHint();
    QVERIFY(pie->width() >= smallest.width() && pie->height() >= smallest.height());
    // The upper bound proves the pie really was squeezed; otherwise the checks below could pass on
    // a roomier pie.
    QVERIFY(pie->width() < smallest.width() + 10 && pie->height() < smallest.height() + 10);
    // Small enough for any screen: the whole window under 400 x 300 with the form's Tahoma.
    QVERIFY2(form.width() < 400 && form.height() < 300,
             qPrintable(QStringLiteral("%1x%2").arg(form.width()).arg(form.height())));

    // A fixed seed makes a failing step reproducible.
    wealth::processRandom().seed(4);
    const QFontMetrics metrics(pie->font());
    PieLayout first;
    for (int frame = 0; frame < 300; ++frame) {
        // 300 frames of 11 steps sample 3300 exchange steps.
        for (int step = 0; step < 11; ++step) {
            wealth::ExchangeStep(probe.wealth(), probe.step(), wealth::processRandom());
        }
        probe.refresh();
        // Renders synchronously, with no wait for a paint event.
        pie->grab();
        const PieLayout& layout = pie->layout();
        const QStringList faults = pie_faults::faults(layout, pie->rect(), metrics);
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("step %1: ").arg(probe.step()) +
                                              faults.join(QStringLiteral(", "))));
        QVERIFY(layout.radiusX >= 40);
        if (frame == 0) {
            first = layout;
        }
        // Frame 0 compares with itself; later frames must not shift the pie or its legend.
        QCOMPARE(layout.centre, first.centre);
        QCOMPARE(layout.legend.frame, first.legend.frame);
    }
    QVERIFY2(unexpectedErrors.problem().isEmpty(), qPrintable(unexpectedErrors.problem()));
}

QTEST_MAIN(WindowMinimumSizeTest)
#include "tst_window_minimum_size.moc"
