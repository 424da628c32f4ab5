// The plan sheet: a window laid out like the printed page of the two planned
// dives. It is never shown, and holds nothing between two pages: each page
// is a sheet made for it, its nine fields filled from the plan on paper.
#pragma once

#include "plan/answer.h"

#include <QWidget>

class PlanSheet : public QWidget
{
    Q_OBJECT

public:
    // The nine fields that the screens write, and the safety stop for this
    // dive; controlName() gives the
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
        // Not ones the screens write: the stop for this dive, the two
        // letter groups, the RNT's unit and the day, from the plan.
        SafetyStop,
        FirstDiveGroup,
        NewGroup,
        RntUnit,
        Date,
    };

    explicit PlanSheet(QWidget* parent = nullptr);

    // Replaces the whole text of a field.
    void write(Field field, const QString& text);
    QString field(Field field) const;
    // Every field as the plan on paper has it.
    void fill(const plan::Paper& paper);
    // The text a field shows of the plan on paper.
    static QString fieldText(const plan::Paper& paper, Field field);

    static QString controlName(Field field);
    // The fixed caption of the control `name`, in the program's language.
    static QString caption(const char* name);
    // The client area in pixels at the sheet's logical DPI.
    QSize clientSize() const;
};
