#pragma once
// The windows of the payroll code tables and their registration: the pickers (their descriptions
// are payrollcore/codes/berkodkiv.h's), the pay-title masters (payrollcore/codes/jogcim.h) and
// the suspension-period list (payrollcore/codes/kiesoido.h).

#include <string>
#include <string_view>

#include "payrollcore/codes/kiesoido.h"
#include "platform/core/value.h"
#include "shell/formregistry.h"
#include "shell/torzs_view.h"

class QWidget;

namespace vexo::payroll {

// Opens a picker modally over the active window and returns its result.
Value valaszt(std::string_view nev, int ev, int valaszto = 0);

void register_berkodkiv(shell::FormRegistry& registry);

// The window parts of a master beside the frame's: the banner of a factory title.
shell::TorzsNezet jogcim_nezet(const std::string& urlap);

void register_jogcim(shell::FormRegistry& registry);

// The suspension periods' list window and its two dialogs (payrollcore/codes/kiesoido.h).
struct berkieskez {
    static void run(KiesoKornyezet& k, QWidget* parent = nullptr);
};
// The dialogs: true when saved, with the period in `p`.
bool berkiesuj(KiesoKornyezet& k, Berkieskez& lista, KiesoIdoszak& p, QWidget* parent = nullptr);
bool berkiesmod(KiesoKornyezet& k, Berkieskez& lista, uint32_t recno, KiesoIdoszak& p, QWidget* parent = nullptr);

// "berkieskez" by name: arguments the employee's sequence number and `honapx`; it opens the
// company-year tables of the current books itself.
void register_kiesoido(shell::FormRegistry& registry);

// Every form of the payroll code tables.
void register_code_forms(shell::FormRegistry& registry);

}  // namespace vexo::payroll
