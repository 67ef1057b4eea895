/*
 * Checks the text formatValue() gives for a number: commas between thousands, at most three
 * decimals without trailing zeros, and no sign on a zero.
 */
#include <QTest>

#include "charts/common/value_format.h"

class ValueFormatTest : public QObject {
    Q_OBJECT

private slots:
    void formats_data();
    void formats();
};

void ValueFormatTest::formats_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("count") << 291.0 << "291";
    QTest::newRow("negative whole") << -98.0 << "-98";
    QTest::newRow("largest without a separator") << 999.0 << "999";
    QTest::newRow("thousand") << 1000.0 << "1,000";
    QTest::newRow("millions") << -1234567.0 << "-1,234,567";
    QTest::newRow("half") << 0.5 << "0.5";
    QTest::newRow("three decimals at most") << 1.23456 << "1.235";
    QTest::newRow("trailing zeros dropped") << 2.1 << "2.1";
    // Rounding to three decimals gives 1000, so the separator has to be decided from the rounded
    // value, not from 999.9996.
    QTest::newRow("rounds up to a thousand") << 999.9996 << "1,000";
    // The sign likewise depends on the rounded value: -0.0004 becomes zero and loses it.
    QTest::newRow("rounds to zero, no sign") << -0.0004 << "0";
    QTest::newRow("negative decimals") << -12.25 << "-12.25";
}

void ValueFormatTest::formats() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(formatValue(value), text);
}

QTEST_APPLESS_MAIN(ValueFormatTest)
#include "tst_value_format.moc"
