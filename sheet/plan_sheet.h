// The plan sheet: a window laid out like the printed page of the two planned
// dives. It is never shown; the screens write its nine fields while the user
// plans, and the print commands print its image.
#pragma once

#include <QWidget>

class PlanSheet : public QWidget
{
    Q_OBJECT

public:
    // The nine fields that the screens write; controlName() gives the
    // control that shows each.
    enum class Field {
        FirstDepth,
        FirstBottomTime,
        SurfaceInterval,
        SecondDepth,
        Amdt,
        Rnt,
        DepthLimitNote,
        DiveSite1,
        DiveSite2,
    };

    explicit PlanSheet(QWidget* parent = nullptr);

    // Replaces the whole text of a field.
    void write(Field field, const QString& text);
    QString field(Field field) const;

    static QString controlName(Field field);
    // The client area in pixels at the sheet's logical DPI.
    QSize clientSize() const;
};
