/*
 * Checks what assistive technology is told about the window, by querying Qt's accessibility
 * interfaces. The menu and tab tests show a form, wait until it is exposed and compare the names
 * of its children in order; the chart test reads each chart's own interface on a form it never
 * shows.
 */
#include <QAccessible>
#include <QMenuBar>
#include <QTabBar>
#include <QTest>

#include "support/form_probe.h"

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void menuItemsAreAnnouncedByTheirCaptions();
    void tabsAreAnnouncedByTheirCaptions();
    void eachChartIsAnnouncedWithItsTabAndWhatItShows();
};

namespace {

// The names a screen reader announces for the children of `widget` that have `role`.
QStringList childNames(QWidget* widget, QAccessible::Role role) {
    QAccessibleInterface* parent = QAccessible::queryAccessibleInterface(widget);
    // The placeholder makes the caller's comparison fail with a readable reason where the loop
    // below would dereference null.
    if (!parent) {
        return {QStringLiteral("<no accessible interface>")};
    }
    QStringList names;
    for (int i = 0; i < parent->childCount(); ++i) {
        const QAccessibleInterface* child = parent->child(i);
        // A tab bar also lists its scroll buttons as children, and their names must not mix with
        // the captions.
        if (child->role() == role) {
            names << child->text(QAccessible::Name);
        }
    }
    return names;
}

}  // namespace

void AccessibilityTest::menuItemsAreAnnouncedByTheirCaptions() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(childNames(form.menuBar(), QAccessible::MenuItem),
             QStringList({"Run", "Stop", "Step", "Step+10"}));
}

void AccessibilityTest::tabsAreAnnouncedByTheirCaptions() {
    TForm1 form;
    TForm1Probe probe{form};
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(childNames(probe.pages()->tabBar(), QAccessible::PageTab),
             QStringList({"Индивидуумы", "Распределение"}));
}

void AccessibilityTest::eachChartIsAnnouncedWithItsTabAndWhatItShows() {
    TForm1 form;
    TForm1Probe probe{form};
    // The order must follow the tabs, since the index of a chart here also picks the tab text it
    // is compared with.
    const QList<QWidget*> charts{probe.bubbles(), probe.pie()};
    for (int tab = 0; tab < int(charts.size()); ++tab) {
        QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(charts[tab]);
        QVERIFY(chart);
        QCOMPARE(chart->text(QAccessible::Name), probe.pages()->tabText(tab));
        QVERIFY2(!chart->text(QAccessible::Description).isEmpty(),
                 qPrintable(charts[tab]->objectName()));
    }
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
