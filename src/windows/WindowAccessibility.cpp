/*
 * Tells Qt which accessible object stands for each of the program's widgets. Once the factory is
 * installed, Qt calls WindowInterface when it needs an interface for an object, and a null answer
 * leaves the choice to Qt's other factories. Windows get a child list without empty labels,
 * clickable labels act as buttons, and notices get the notification role.
 */
#include "windows/WindowAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialog>
#include <QLabel>
#include <QWidget>

#include "windows/ClickLabel.h"
#include "windows/MenuWindow.h"
#include "windows/ScreenReaderNotice.h"

namespace {

// A label with no text still counts as filled when it has an accessible name, as a
// ScreenReaderNotice does, or a picture.
bool EmptyLabel(const QWidget* widget) {
    const auto* label = qobject_cast<const QLabel*>(widget);
    return label != nullptr && label->text().isEmpty() && label->accessibleName().isEmpty() &&
           label->pixmap().isNull();
}

// The count, the lookup and the index all use Children(), so they agree on numbering. The list is
// made afresh at each call, because a label enters or leaves it as its text changes.
class DialogAccessible : public QAccessibleWidget {
public:
    explicit DialogAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Dialog) {}

    int childCount() const override { return int(Children().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> children = Children();
        if (index < 0 || index >= children.size()) {
            return nullptr;
        }
        return QAccessible::queryAccessibleInterface(children.at(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr) {
            return -1;
        }
        // A child left out of the list, or one that is not a widget, gives -1.
        return int(Children().indexOf(qobject_cast<QWidget*>(child->object())));
    }

private:
    // The window's controls as a reader should find them.
    QList<QWidget*> Children() const {
        QList<QWidget*> children;
        for (QObject* object : widget()->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            // Child widgets that are windows of their own are not part of this window's content.
            if (child != nullptr && !child->isWindow() && !EmptyLabel(child)) {
                children.append(child);
            }
        }
        return children;
    }
};

// A label that answers a click (a colour swatch, "Définir..") is a button
// that a reader can press; one without an action stays a label.
class ClickLabelAccessible : public QAccessibleWidget {
public:
    explicit ClickLabelAccessible(ClickLabel* label) : QAccessibleWidget(label), label(label) {}

    QAccessible::Role role() const override {
        return Pressable() ? QAccessible::Button : QAccessible::StaticText;
    }
    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (Pressable()) {
            names.prepend(pressAction());
        }
        return names;
    }
    void doAction(const QString& action) override {
        // The action is tested again here because a caller can ask for a press without looking at
        // the action names; an empty Clicked must not be called.
        if (action == pressAction() && Pressable()) {
            label->Clicked();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    // Asked each time, so the role and the actions follow Clicked when it is set or cleared later.
    bool Pressable() const { return static_cast<bool>(label->Clicked); }

    ClickLabel* label;
};

// A notice is read as a notification: its name, when it shows.
class NoticeAccessible : public QAccessibleWidget {
public:
    explicit NoticeAccessible(QWidget* notice)
        : QAccessibleWidget(notice, QAccessible::Notification) {}
};

// The specific widget types are tested before the general window case, which would otherwise take
// a MenuWindow too. Qt takes over the returned object and deletes it.
QAccessibleInterface* WindowInterface(const QString&, QObject* object) {
    if (object == nullptr || !object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    if (qobject_cast<ScreenReaderNotice*>(widget) != nullptr) {
        return new NoticeAccessible(widget);
    }
    if (auto* label = qobject_cast<ClickLabel*>(widget); label != nullptr) {
        return new ClickLabelAccessible(label);
    }
    if (qobject_cast<MenuWindow*>(widget) != nullptr) {
        return new QAccessibleWidget(widget, QAccessible::Window);  // as Qt's for a main window
    }
    // Plain child widgets, dialogs and scroll areas keep the interfaces Qt has for them.
    if (widget->windowType() != Qt::Window || qobject_cast<QDialog*>(widget) != nullptr ||
        widget->inherits("QAbstractScrollArea")) {
        return nullptr;
    }
    return new DialogAccessible(widget);
}

}  // namespace

// Calls after the first do nothing.
void InstallWindowAccessibility() {
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(WindowInterface);
        installed = true;
    }
}
