#pragma once

#include <QColor>
#include <QString>
#include <cstdint>
#include <vector>

// The slices of a pie, in the order they were added. Holds data only: changing it repaints
// nothing, it only moves revision() on so a chart can tell its cached geometry is stale.
class PieSeries {
public:
    // The name of the one value list; the values keep their insertion order, never sorted.
    static QString valueListName() { return QStringLiteral("Pie"); }

    void clear();
    // Brackets nest; the revision moves once when the outermost one closes, not per slice.
    void beginUpdate();
    void endUpdate();
    // The slice takes the palette colour of its slice number.
    void addSlice(double value, const QString& label);

    int count() const { return int(slices_.size()); }
    // These throw wealth::RangeCheckError for an index outside 0 .. count() - 1.
    double value(int index) const;
    const QString& label(int index) const;
    QColor colour(int index) const;

    std::uint64_t revision() const { return revision_; }

private:
    struct Slice {
        double value;
        QString label;
        QColor colour;
    };

    const Slice& slice(int index) const;
    void changed();

    std::vector<Slice> slices_;
    std::uint64_t revision_ = 0;
    int updateDepth_ = 0;
    bool changedInUpdate_ = false;
};
