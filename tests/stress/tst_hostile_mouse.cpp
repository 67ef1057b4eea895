// Thousands of random mouse drags on the bubble chart of the real window, mixed with steps and
// window resizes: the chart must keep finite ranges and a plot area inside itself, and a leftward
// drag must always bring the automatic axes back. The seed is fixed and printed; set
// HOSTILE_MOUSE_SEED to try another and HOSTILE_MOUSE_ACTIONS for a longer run.

#include <cmath>
#include <random>

#include <QTest>

#include "support/shown_form.h"

namespace {

constexpr unsigned DefaultSeed = 20240611;
constexpr int DefaultActions = 1000;
constexpr int DeepZoomDrags = 12;
constexpr int FarPanDrags = 20;
// The window cannot get smaller than its menu bar and tabs allow; its plot then has no height.
constexpr QSize Tiny(1, 1);
constexpr QSize Huge(4000, 3000);

// The fallback applies both when the variable is unset and when its text is not an integer.
int fromEnvironment(const char* name, int fallback) {
    bool given = false;
    const int value = qEnvironmentVariableIntValue(name, &given);
    return given ? value : fallback;
}

// Delivers the event straight to the widget and returns once it is handled, so points outside the
// widget are possible too. `button` is the one that changed and `buttons` those held after the
// event, which is why a move passes NoButton and a release leaves its own button out of `buttons`.
void send(QWidget* widget, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons,
          QPoint at) {
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

bool isFinite(AxisRange range) {
    return std::isfinite(range.minimum) && std::isfinite(range.maximum);
}

// Empty when the chart is in a state it can paint; else what is wrong.
QString problemWith(const BubbleChart& chart) {
    const AxisRange horizontal = chart.horizontalAxis();
    const AxisRange vertical = chart.verticalAxis();
    // Finiteness is tested first because comparisons with NaN are false: a NaN span would pass the
    // test for a backward range below. A span of zero is accepted.
    if (!isFinite(horizontal) || !isFinite(vertical)) {
        return QStringLiteral("a range is not finite");
    }
    if (horizontal.span() < 0 || vertical.span() < 0) {
        return QStringLiteral("a range runs backwards");
    }
    const QRect plot = chart.plotArea();
    // An empty plot area is allowed, since a tiny window leaves no room for one; only a plot with
    // an area must lie inside the chart.
    if (!plot.isEmpty() && !chart.rect().contains(plot)) {
        return QStringLiteral("the plot area sticks out of the chart");
    }
    return {};
}

}  // namespace

// Each action changes the chart through `drag`, a step command or `resizeWindow`, then repaints it
// and checks it with `problemWith`. `drag` also predicts from the gesture alone whether the
// automatic axes must be back, and `restoreProblem` then compares that with the chart. The
// counters feed the closing summary, and `restores_` is checked as well.
class HostileMouseTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void randomDragsStepsAndResizes();

private:
    QPoint anywhere();
    QPoint insidePlot();
    QPoint offsetOfSomeSize();
    // Returns whether the drag was one that must restore the automatic axes.
    bool drag(Qt::MouseButton button, QPoint from, QPoint to);
    void resizeWindow();
    QString restoreProblem() const;

    const TForm1Probe& probe() const { return window_.probe(); }
    TForm1& form() const { return window_.form(); }

    ShownForm window_;
    BubbleChart* chart_ = nullptr;
    std::mt19937 random_;
    int drags_ = 0;
    int zooms_ = 0;
    int restores_ = 0;
    int pans_ = 0;
    int resizes_ = 0;
    int steps_ = 0;
    int zeroPlots_ = 0;
};

void HostileMouseTest::init() {
    const auto seed = unsigned(fromEnvironment("HOSTILE_MOUSE_SEED", DefaultSeed));
    // Printed before anything can fail, so that a failing sequence can be repeated.
    qInfo("seed %u", seed);
    random_.seed(seed);
    QVERIFY(window_.open());
    probe().pages()->setCurrentIndex(0);
    chart_ = probe().bubbles();
    chart_->repaint();
}

void HostileMouseTest::cleanup() {
    window_.close();
}

QPoint HostileMouseTest::anywhere() {
    // Reaches 50 pixels past each edge, so some presses miss the plot or the whole chart: a width
    // of 600 gives x from -50 to 650.
    std::uniform_int_distribution<int> x(-50, chart_->width() + 50);
    std::uniform_int_distribution<int> y(-50, chart_->height() + 50);
    return {x(random_), y(random_)};
}

QPoint HostileMouseTest::insidePlot() {
    const QRect plot = chart_->plotArea();
    // The distributions below need a lower bound no greater than the upper one, which an empty
    // rectangle does not give. The substitute point may lie outside the plot, so callers cannot
    // count on a press that takes effect.
    if (plot.isEmpty()) {
        return anywhere();
    }
    // QRect::right() is left + width - 1, the last pixel inside, which suits the inclusive bounds
    // of the distribution.
    std::uniform_int_distribution<int> x(plot.left(), plot.right());
    std::uniform_int_distribution<int> y(plot.top(), plot.bottom());
    return {x(random_), y(random_)};
}

QPoint HostileMouseTest::offsetOfSomeSize() {
    std::uniform_int_distribution<int> kind(0, 4);
    const auto within = [this](int reach) {
        std::uniform_int_distribution<int> offset(-reach, reach);
        return QPoint(offset(random_), offset(random_));
    };
    // The five sizes are equally likely: a click without movement, a drag around the zoom
    // threshold, one about the size of the chart, and two that end far outside it.
    switch (kind(random_)) {
        case 0:
            return {};
        case 1:
            return within(BubbleChart::MinimumZoomPixels + 1);
        case 2:
            return within(std::max(chart_->width(), chart_->height()));
        case 3:
            return within(100'000);
        default:
            return within(100'000'000);
    }
}

bool HostileMouseTest::drag(Qt::MouseButton button, QPoint from, QPoint to) {
    // Read before the press, so that it describes the chart on which the drag starts.
    const bool pressedInPlot = chart_->plotArea().contains(from);
    const Qt::MouseButton other = button == Qt::LeftButton ? Qt::RightButton : Qt::LeftButton;
    std::uniform_int_distribution<int> moves(0, 4);
    std::bernoulli_distribution otherButtonToo(0.05);

    send(chart_, QEvent::MouseButtonPress, button, button, from);
    const int moveCount = moves(random_);
    for (int move = 1; move <= moveCount; ++move) {
        // Multiplying before dividing makes the last move land exactly on `to`: 30 pixels in 3
        // moves give 10, 20 and 30. Even the largest offset times 4 moves, 400,000,000, fits in an
        // int. With no moves the loop is skipped, so nothing is divided by zero.
        send(chart_, QEvent::MouseMove, Qt::NoButton, button,
             from + (to - from) * move / moveCount);
        // Now and then the other button is clicked in the middle of the drag. The result below
        // takes no account of it, so the chart has to finish the drag as if it had not happened.
        if (otherButtonToo(random_)) {
            send(chart_, QEvent::MouseButtonPress, other, button | other, to);
            send(chart_, QEvent::MouseButtonRelease, other, button, to);
        }
    }
    send(chart_, QEvent::MouseButtonRelease, button, Qt::NoButton, to);
    ++drags_;
    const QPoint moved = to - from;
    // Both directions must exceed the minimum strictly: a drag of exactly MinimumZoomPixels in
    // either one counts as neither a zoom nor a restore.
    const bool beyondMinimum = std::abs(moved.x()) > BubbleChart::MinimumZoomPixels &&
                               std::abs(moved.y()) > BubbleChart::MinimumZoomPixels;
    if (button == Qt::RightButton) {
        // A pan has no minimum size; any movement that starts in the plot adds one.
        pans_ += pressedInPlot && !moved.isNull();
    } else if (pressedInPlot && beyondMinimum) {
        (moved.x() > 0 ? zooms_ : restores_) += 1;
    }
    return button == Qt::LeftButton && pressedInPlot && beyondMinimum && moved.x() < 0;
}

void HostileMouseTest::resizeWindow() {
    std::uniform_int_distribution<int> kind(0, 3);
    std::uniform_int_distribution<int> width(100, 1600);
    std::uniform_int_distribution<int> height(40, 1200);
    switch (kind(random_)) {
        case 0:
            form().resize(Tiny);
            break;
        case 1:
            form().resize(Huge);
            break;
        default:
            form().resize(width(random_), height(random_));
    }
    // Lets pending layout and resize events through, so that the chart has its new size before it
    // is checked.
    QCoreApplication::processEvents();
    ++resizes_;
}

// Empty when the axes are the automatic ones: all bubbles across, every one of them wholly inside
// vertically.
QString HostileMouseTest::restoreProblem() const {
    if (chart_->isUserRange()) {
        return QStringLiteral("still the user's range");
    }
    const auto& heights = chart_->series().yValues();
    // The iterators are dereferenced below, so the series must not be empty.
    const auto [lowest, highest] = std::minmax_element(heights.begin(), heights.end());
    const AxisRange vertical = chart_->verticalAxis();
    // The horizontal range must match exactly, while the vertical one only has to leave at least 2
    // units on either side: heights from 97 to 104 need a minimum of 95 or less and a maximum of
    // 106 or more.
    if (chart_->horizontalAxis() != AxisRange{0, wealth::AgentCount - 1} ||
        vertical.minimum > *lowest - 2 || vertical.maximum < *highest + 2) {
        return QStringLiteral("ranges %1 .. %2 by %3 .. %4 are not the automatic ones")
            .arg(chart_->horizontalAxis().minimum)
            .arg(chart_->horizontalAxis().maximum)
            .arg(vertical.minimum)
            .arg(vertical.maximum);
    }
    return {};
}

void HostileMouseTest::randomDragsStepsAndResizes() {
    // The weights add up to 100, so they read as percentages in the order of the cases below:
    // about 600 of 1000 actions are free drags and 50 are resizes.
    std::discrete_distribution<int> action({60, 8, 7, 8, 2, 10, 5});
    std::bernoulli_distribution left(0.5);
    const int actions = fromEnvironment("HOSTILE_MOUSE_ACTIONS", DefaultActions);
    for (int done = 0; done < actions; ++done) {
        bool mustRestore = false;
        const int kind = action(random_);
        switch (kind) {
            case 0: {
                const QPoint from = anywhere();
                mustRestore = drag(left(random_) ? Qt::LeftButton : Qt::RightButton, from,
                                   from + offsetOfSomeSize());
                break;
            }
            case 1:
                // Repeats the smallest rectangle that still counts as a zoom, so the ranges shrink
                // as fast as the mouse allows and test the limits of precision. Painting after
                // each drag covers the ranges in between as well.
                for (int zoom = 0; zoom < DeepZoomDrags; ++zoom) {
                    const QPoint from = insidePlot();
                    const int size = BubbleChart::MinimumZoomPixels + 1;
                    drag(Qt::LeftButton, from, from + QPoint(size, size));
                    chart_->repaint();
                }
                break;
            case 2: {
                std::uniform_int_distribution<int> far(20'000, 100'000);
                // Chosen once for the whole series so that the pans add up instead of cancelling
                // out: 20 drags of 20,000 to 100,000 pixels move the view by 400,000 to 2,000,000
                // pixels each way.
                const QPoint direction(left(random_) ? 1 : -1, left(random_) ? 1 : -1);
                for (int pan = 0; pan < FarPanDrags; ++pan) {
                    const QPoint from = insidePlot();
                    drag(Qt::RightButton, from, from + direction * far(random_));
                    chart_->repaint();
                }
                break;
            }
            case 3: {
                const QPoint from = insidePlot();
                std::uniform_int_distribution<int> size(BubbleChart::MinimumZoomPixels + 1, 400);
                // Always leftward and beyond the minimum, up or down at random. The result still
                // comes from `drag`, because with an empty plot the press may fall outside it and
                // nothing need be restored.
                mustRestore =
                    drag(Qt::LeftButton, from,
                         from + QPoint(-size(random_), size(random_) * (left(random_) ? 1 : -1)));
                break;
            }
            case 4:
                probe().action("Step201")->trigger();
                // Counts commands, not steps of the model: one "Step201" makes several.
                ++steps_;
                break;
            case 5:
                probe().action("Step1")->trigger();
                ++steps_;
                break;
            default:
                resizeWindow();
        }
        // Paints at once instead of waiting for the event loop, so the checks below see the chart
        // after a real paint.
        chart_->repaint();
        zeroPlots_ += chart_->plotArea().isEmpty();
        // Error texts and chart problems are joined, so either one fails the test at the action
        // that caused it.
        const QString problem = window_.unexpectedErrors() + problemWith(*chart_);
        QVERIFY2(
            problem.isEmpty(),
            qPrintable(QStringLiteral("action %1 (kind %2): %3").arg(done).arg(kind).arg(problem)));
        if (mustRestore) {
            const QString notRestored = restoreProblem();
            QVERIFY2(notRestored.isEmpty(),
                     qPrintable(QStringLiteral("action %1: %2").arg(done).arg(notRestored)));
        }
    }
    qInfo("%d drags: %d zooms, %d restores, %d pans; %d steps, %d resizes, %d paints with no plot",
          drags_, zooms_, restores_, pans_, steps_, resizes_, zeroPlots_);
    // `restores_` grows under the same condition that makes `drag` return true, so this shows that
    // the restore check really ran. A run of 0 actions fails here.
    QVERIFY(restores_ > 0);
}

QTEST_MAIN(HostileMouseTest)
#include "tst_hostile_mouse.moc"
