#pragma once
// Bind on screen: the plan of kotes.h applied to a form's controls. A control is found by its
// object name (case ignored) under the form's widget, or, for a row with a page, under the page
// widget named "oldal" followed by the row's `oldal` ("oldal2"). Text, number and date fields
// are text boxes of the class library (sajtextbox), a logical field a check box (sajcheckbox),
// a notes field a multi-line box (sajeditbox).
//
//     shell::CursorFields fields(adatlap);
//     auto bound = kot(form, kotesi_terv(rows, mod), fields);
//     // bound.nincs_vezerlo: rows whose control the screen lacks

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "shell/fieldsource.h"
#include "taxforms/kotes.h"

namespace vexo::taxforms {

// The dynamic property that marks a control as a form field: set by the screen on every
// control it makes for a field, so that one without a row can be found and disabled.
inline constexpr const char* kMezoTulajdonsag = "urlapmezo";

struct KotesEredmeny {
    std::vector<std::string> nincs_vezerlo;  // rows without a control of their name
    std::vector<QWidget*> kotetlen;          // field controls that no row binds (disabled)
};

// The control of a field, on its page when `oldal` is given; nullptr when there is none.
QWidget* vezerlo(QWidget* root, std::string_view mezo, std::string_view oldal = {});

// Binds every planned control to its field and sets its attributes. A field control that no
// row names is disabled: it would show nothing and keep nothing.
KotesEredmeny kot(QWidget* root, const std::vector<Kotes>& terv, shell::CursorFields& fields);
// The same with the control sources given by the form: a form that must act on a field's change
// before it reaches the record (a lock taken at the first change) hands out sources of its own.
using Forrasok = std::function<Result<shell::SourcePtr>(std::string_view mezo)>;
KotesEredmeny kot(QWidget* root, const std::vector<Kotes>& terv, const Forrasok& forrasok);
// The same with a source chosen by the whole plan line (its page too): a form whose fields stand
// in several records, the same name on pages of different records.
using LapForrasok = std::function<Result<shell::SourcePtr>(const Kotes& k)>;
KotesEredmeny kot_lapokon(QWidget* root, const std::vector<Kotes>& terv, const LapForrasok& forrasok);

}  // namespace vexo::taxforms
