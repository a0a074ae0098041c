#pragma once

#include <QColor>
#include <QLabel>

#include <optional>

class QPainter;

// A label that draws the colours the game gives it itself, background, plain
// border and text, so that neither the desktop's palette nor a style sheet
// can hide a mark, a swatch or a caption. Until it is given colours it draws
// as any label does.
class ColourLabel : public QLabel {
    Q_OBJECT
public:
    explicit ColourLabel(QWidget* parent);
    ColourLabel(const QString& text, QWidget* parent);

    void SetColours(QColor back, QColor fore);

protected:
    void paintEvent(QPaintEvent* event) override;
    // Draws the text inside `area` in the pen already set.
    virtual void DrawText(QPainter& painter, const QRect& area);

private:
    std::optional<QColor> back;
    QColor fore;
};
