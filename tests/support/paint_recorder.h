#pragma once

#include <QEvent>
#include <QObject>
#include <QStringList>

#include "charts/common/chart.h"

// Counts the paints a chart receives and remembers the title each one showed.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(Chart* chart) : chart_(chart) { chart->installEventFilter(this); }
    QStringList titles;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            titles << chart_->title().join('\n');
        }
        return false;
    }

private:
    Chart* chart_;
};
