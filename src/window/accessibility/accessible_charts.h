#pragma once

#include <QAccessibleWidget>

class Chart;

// A chart as a screen reader reads it: named after its tab, described by its title and what it
// shows at the moment it is asked, then by the kind of chart it is.
class AccessibleChart : public QAccessibleWidget {
public:
    // For QAccessible::installFactory: the interfaces of the pie and the bubble chart.
    static QAccessibleInterface* create(const QString& className, QObject* object);

    QString text(QAccessible::Text kind) const override;

protected:
    explicit AccessibleChart(Chart* chart);
    // What the chart shows now, as sentences without the title.
    virtual QStringList shows() const = 0;
};
