#include "charts/pie/mark_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "charts/pie/pie_layout.h"

namespace {
constexpr double ConnectorLength = 10;
constexpr int Padding = 2;
// Between marks above one another, and between a mark that had to move and the pie or the edge.
constexpr int Gap = 3;

QSize boxSize(int lineHeight, int textWidth) {
    return {textWidth + 2 * Padding, lineHeight + 2 * Padding};
}

struct Mark {
    PieSliceGeometry* slice;
    int index;
    double middle;  // the slice's middle angle, 0 .. 360
    bool upper;     // on the half of the pie that faces away, where the anchor is on the rim
    QRect natural;
    QPointF naturalEnd;
    QRect box;
};

// The box goes as far out along the connector's direction as puts the connector's end on its
// edge, so it never reaches back over the pie.
Mark placeNaturally(const PieLayout& pie, PieSliceGeometry& slice, int index, QSizeF size) {
    const double middle = slice.middleAngle();
    const double radians = middle * std::numbers::pi / 180;
    const QPointF outwards(std::cos(radians), -std::sin(radians));
    const bool upper = outwards.y() < 0;
    slice.markAnchor = pie.rimPoint(middle) + QPointF(0, upper ? 0 : pie.depth);
    const QPointF end = slice.markAnchor + ConnectorLength * outwards;
    const double toSide = outwards.x() == 0 ? qInf() : size.width() / 2 / std::abs(outwards.x());
    const double toEnd = outwards.y() == 0 ? qInf() : size.height() / 2 / std::abs(outwards.y());
    const QPointF centre = end + std::min(toSide, toEnd) * outwards;
    const QRect box = QRectF(centre - QPointF(size.width(), size.height()) / 2, size).toRect();
    return {&slice, index, middle, upper, box, end, box};
}

bool onRightSide(const Mark& mark) {
    return std::cos(mark.middle * std::numbers::pi / 180) > 0;
}

// Top to bottom: clockwise on the right side, counter-clockwise on the left, so slices of the
// same angle keep the order they take around the pie.
bool above(const Mark* a, const Mark* b, bool right) {
    if (!right) {
        return a->middle != b->middle ? a->middle < b->middle : a->index < b->index;
    }
    // On the right side the angles run 90 down to 0, then on from 360 down to 270.
    const auto key = [](const Mark* mark) {
        return mark->middle > 180 ? mark->middle - 360 : mark->middle;
    };
    if (key(a) != key(b)) {
        return key(a) > key(b);
    }
    const bool aWrapped = a->middle > 180;
    const bool bWrapped = b->middle > 180;
    return aWrapped != bWrapped ? bWrapped : a->index > b->index;
}

QPointF nearestPointOnEdge(const QRect& box, const QPointF& point) {
    const QRectF edges(box);
    QPointF nearest(std::clamp(point.x(), edges.left(), edges.right()),
                    std::clamp(point.y(), edges.top(), edges.bottom()));
    if (nearest != point) {
        return nearest;
    }
    const double toLeft = point.x() - edges.left();
    const double toRight = edges.right() - point.x();
    const double toTop = point.y() - edges.top();
    const double toBottom = edges.bottom() - point.y();
    const double shortest = std::min({toLeft, toRight, toTop, toBottom});
    if (shortest == toLeft) {
        nearest.setX(edges.left());
    } else if (shortest == toRight) {
        nearest.setX(edges.right());
    } else if (shortest == toTop) {
        nearest.setY(edges.top());
    } else {
        nearest.setY(edges.bottom());
    }
    return nearest;
}

bool tooClose(const QRect& a, const QRect& b) {
    return a.adjusted(-Gap, -Gap, Gap, Gap).intersects(b);
}

// Stacks one side's marks away from the pie, keeping them in order, apart and inside bounds.
class SideStack {
public:
    SideStack(const PieLayout& pie, std::vector<Mark*> marks, bool right, std::vector<QRect> others,
              const QRect& bounds)
        : pie_(pie),
          marks_(std::move(marks)),
          right_(right),
          others_(std::move(others)),
          bounds_(bounds) {
        // No two marks tie, their indices differing, so a plain sort keeps the order too.
        std::sort(marks_.begin(), marks_.end(),
                  [right](const Mark* a, const Mark* b) { return above(a, b, right); });
    }

    void keepApart() {
        const auto firstLower = std::size_t(
            std::find_if(marks_.begin(), marks_.end(), [](const Mark* m) { return !m->upper; }) -
            marks_.begin());
        // Out along its slice's direction a mark may still graze the flattened pie.
        for (Mark* mark : marks_) {
            keepClearOfPie(*mark, 0);
        }
        // Above the pie the stack grows upwards from the mark nearest the middle, below it
        // downwards.
        for (std::size_t i = firstLower; i-- > 0;) {
            raise(i, i + 1, firstLower);
        }
        for (std::size_t i = firstLower; i < marks_.size(); ++i) {
            lower(i, 0, i);
        }
        // Where a stack ran out of room, it is pushed back from that edge.
        const bool outside = std::any_of(marks_.begin(), marks_.end(), [this](const Mark* m) {
            return m->box.top() < bounds_.top() || m->box.bottom() > bounds_.bottom();
        });
        if (outside) {
            for (std::size_t i = 0; i < marks_.size(); ++i) {
                if (marks_[i]->box.top() < bounds_.top()) {
                    moveTo(*marks_[i], bounds_.top());
                }
                lower(i, 0, i);
            }
            for (std::size_t i = marks_.size(); i-- > 0;) {
                if (marks_[i]->box.bottom() > bounds_.bottom()) {
                    moveTo(*marks_[i], bounds_.bottom() + 1 - marks_[i]->box.height());
                }
                raise(i, i + 1, marks_.size());
            }
        }
    }

    std::vector<QRect> boxes() const {
        std::vector<QRect> boxes;
        boxes.reserve(marks_.size());
        for (const Mark* mark : marks_) {
            boxes.push_back(mark->box);
        }
        return boxes;
    }

private:
    // Moves mark i up, no lower than the next mark down, until it clears its neighbours from..to.
    void raise(std::size_t i, std::size_t from, std::size_t to) {
        Mark& mark = *marks_[i];
        if (i + 1 < marks_.size() && i + 1 < to && mark.box.top() > marks_[i + 1]->box.top()) {
            moveTo(mark, marks_[i + 1]->box.top());
        }
        clear(mark, from, to,
              [&](const QRect& other) { moveTo(mark, other.top() - Gap - mark.box.height()); });
    }

    // Moves mark i down, no higher than the mark above, until it clears its neighbours from..to.
    void lower(std::size_t i, std::size_t from, std::size_t to) {
        Mark& mark = *marks_[i];
        if (i > 0 && from < i && mark.box.top() < marks_[i - 1]->box.top()) {
            moveTo(mark, marks_[i - 1]->box.top());
        }
        clear(mark, from, to, [&](const QRect& other) { moveTo(mark, other.bottom() + 1 + Gap); });
    }

    // Until the mark keeps Gap from the other side's marks and from this side's marks from..to,
    // moves it away from each that comes too close, in that order.
    template <typename MoveAway>
    void clear(Mark& mark, std::size_t from, std::size_t to, MoveAway moveAway) const {
        for (bool moved = true; moved;) {
            moved = false;
            for (const QRect& other : others_) {
                if (tooClose(mark.box, other)) {
                    moveAway(other);
                    moved = true;
                }
            }
            for (std::size_t i = from; i < to; ++i) {
                const QRect& other = marks_[i]->box;
                if (tooClose(mark.box, other)) {
                    moveAway(other);
                    alignWith(mark, other);
                    moved = true;
                }
            }
        }
    }

    // A stack on one side stands in a column: its marks share the outer edge of the one nearest
    // the pie, so no connector runs across a mark below or above its own.
    void alignWith(Mark& mark, const QRect& neighbour) const {
        if (right_) {
            mark.box.moveLeft(std::max(mark.box.left(), neighbour.left()));
        } else {
            mark.box.moveRight(std::min(mark.box.right(), neighbour.right()));
        }
    }

    void moveTo(Mark& mark, int top) const {
        mark.box.moveTop(top);
        keepClearOfPie(mark);
    }

    // A mark moved up or down beside the pie goes out sideways until it keeps `clearance` from
    // the solid.
    void keepClearOfPie(Mark& mark, int clearance = Gap) const {
        const QRect& box = mark.box;
        const double top = box.top() - clearance;
        const double bottom = box.bottom() + 1 + clearance;
        const double bandTop = pie_.centre.y();
        const double bandBottom = pie_.centre.y() + pie_.depth;
        const double distance =
            bottom < bandTop ? bandTop - bottom : (top > bandBottom ? top - bandBottom : 0);
        if (!(distance < pie_.radiusY)) {
            return;
        }
        const double ratio = distance / pie_.radiusY;
        const double halfWidth = pie_.radiusX * std::sqrt(1 - ratio * ratio) + clearance;
        const double left = pie_.centre.x() - halfWidth;
        const double right = pie_.centre.x() + halfWidth;
        if (box.left() >= right || box.right() + 1 <= left) {
            return;
        }
        if (right_) {
            mark.box.moveLeft(int(std::ceil(right)));
        } else {
            mark.box.moveRight(int(std::floor(left)) - 1);
        }
    }

    const PieLayout& pie_;
    std::vector<Mark*> marks_;
    bool right_;
    std::vector<QRect> others_;
    QRect bounds_;
};
}  // namespace

QSizeF markReach(int lineHeight, int textWidth) {
    return QSizeF(boxSize(lineHeight, textWidth)) + QSizeF(ConnectorLength, ConnectorLength);
}

int markColumnHeight(int lineHeight, int marks) {
    return marks * (boxSize(lineHeight, 0).height() + Gap) + Gap;
}

void layOutMarks(PieLayout& pie, const QRect& area, int lineHeight,
                 const std::vector<int>& textWidths) {
    std::vector<Mark> marks;
    marks.reserve(pie.slices.size());
    for (std::size_t index = 0; index < pie.slices.size(); ++index) {
        PieSliceGeometry& slice = pie.slices[index];
        marks.push_back(
            placeNaturally(pie, slice, int(index), boxSize(lineHeight, textWidths[index])));
    }
    std::vector<Mark*> right;
    std::vector<Mark*> left;
    right.reserve(marks.size());
    left.reserve(marks.size());
    for (Mark& mark : marks) {
        (onRightSide(mark) ? right : left).push_back(&mark);
    }
    const QRect bounds = area.adjusted(0, Gap, 0, -Gap);
    SideStack rightStack(pie, std::move(right), true, {}, bounds);
    rightStack.keepApart();
    SideStack(pie, std::move(left), false, rightStack.boxes(), bounds).keepApart();

    for (const Mark& mark : marks) {
        PieSliceGeometry& slice = *mark.slice;
        slice.markBox = mark.box;
        slice.markTextPosition = mark.box.topLeft() + QPoint(Padding, Padding);
        // A mark that stayed where its slice points is met where the connector was heading; one
        // that moved, at its point nearest the pie.
        const bool moved = mark.box != mark.natural;
        slice.connector = {slice.markAnchor, nearestPointOnEdge(mark.box, moved ? slice.markAnchor
                                                                                : mark.naturalEnd)};
    }
}
