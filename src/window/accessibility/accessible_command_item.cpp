/*
 * Presents one menu bar action as a childless menu item whose parent is the bar's own interface.
 * The action is the wrapped object and the bar is held by a guarded pointer, so isValid() can tell
 * when either is gone or the two have parted; methods that reach through them depend on that.
 * Caption, state and rectangle are read live on each call.
 */
#include "window/accessibility/accessible_command_item.h"

#include <QAction>
#include <QMenuBar>

#include "window/command_menu_bar.h"

AccessibleCommandItem::AccessibleCommandItem(QMenuBar* bar, QAction* item)
    : QAccessibleObject(item), bar_(bar) {}

QAccessibleInterface* AccessibleCommandItem::create(const QString& className, QObject* object) {
    if (className != QLatin1String("QAction")) {
        return nullptr;
    }
    auto* item = static_cast<QAction*>(object);
    // An action can be attached to several widgets; the first CommandMenuBar among them becomes
    // the parent, and an action in none gets no interface here.
    for (QObject* owner : item->associatedObjects()) {
        if (auto* bar = qobject_cast<CommandMenuBar*>(owner)) {
            return new AccessibleCommandItem(bar, item);
        }
    }
    return nullptr;
}

QAction* AccessibleCommandItem::item() const {
    return static_cast<QAction*>(object());
}

bool AccessibleCommandItem::isValid() const {
    // The order matters: item() may be dereferenced only after the base class has confirmed that
    // the action still exists.
    return QAccessibleObject::isValid() && bar_ && item()->associatedObjects().contains(bar_.get());
}

QWindow* AccessibleCommandItem::window() const {
    return bar_->window()->windowHandle();
}

QAccessibleInterface* AccessibleCommandItem::parent() const {
    return QAccessible::queryAccessibleInterface(bar_);
}

QAccessibleInterface* AccessibleCommandItem::child(int) const {
    return nullptr;
}

int AccessibleCommandItem::childCount() const {
    return 0;
}

int AccessibleCommandItem::indexOfChild(const QAccessibleInterface*) const {
    return -1;
}

QString AccessibleCommandItem::text(QAccessible::Text kind) const {
    return kind == QAccessible::Name ? item()->text() : QString();
}

QAccessible::Role AccessibleCommandItem::role() const {
    return QAccessible::MenuItem;
}

QAccessible::State AccessibleCommandItem::state() const {
    QAccessible::State state;
    state.focusable = true;
    state.focused = bar_->activeAction() == item();
    state.disabled = !item()->isEnabled();
    state.invisible = !item()->isVisible() || !bar_->isVisible();
    return state;
}

QRect AccessibleCommandItem::rect() const {
    // actionGeometry() is relative to the bar, while accessibility clients expect screen
    // coordinates.
    const QRect inBar = bar_->actionGeometry(item());
    return inBar.translated(bar_->mapToGlobal(QPoint(0, 0)));
}

void* AccessibleCommandItem::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ActionInterface) {
        // The cast moves the pointer to the second base class; a plain `this` would lose that
        // adjustment once turned into void*.
        return static_cast<QAccessibleActionInterface*>(this);
    }
    return nullptr;
}

QStringList AccessibleCommandItem::actionNames() const {
    return {pressAction()};
}

void AccessibleCommandItem::doAction(const QString& actionName) {
    if (actionName == pressAction() && item()->isEnabled()) {
        // With the action as context, the queued call is dropped if the action is destroyed first.
        QMetaObject::invokeMethod(item(), &QAction::trigger, Qt::QueuedConnection);
    }
}

QStringList AccessibleCommandItem::keyBindingsForAction(const QString&) const {
    return {};
}
