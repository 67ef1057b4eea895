#pragma once

#include <QAccessibleActionInterface>
#include <QAccessibleObject>
#include <QMenuBar>
#include <QPointer>

class QAction;

// A command of the menu bar as assistive technology sees it: a menu item named by its caption,
// with a "Press" action. Pressing it through an assistive technology triggers the command once the
// call has been answered, never inside it: a command such as "Run" lasts until it is stopped, and a
// screen reader waiting on its answer would freeze as long. Mouse and keyboard trigger the command
// as ever, inside their own event.
class AccessibleCommandItem : public QAccessibleObject, public QAccessibleActionInterface {
public:
    AccessibleCommandItem(QMenuBar* bar, QAction* item);

    // For QAccessible::installFactory: the interface of each command of a CommandMenuBar.
    static QAccessibleInterface* create(const QString& className, QObject* object);

    bool isValid() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text kind) const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QRect rect() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    QAction* item() const;

    QPointer<QMenuBar> bar_;
};
