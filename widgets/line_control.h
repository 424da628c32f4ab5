// A thin straight line between two points of its parent. It takes no mouse
// events, so the controls it crosses stay usable.
#pragma once

#include <QWidget>

class LineControl : public QWidget
{
public:
    LineControl(QWidget* parent, QPoint from, QPoint to);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint m_from, m_to;
};
