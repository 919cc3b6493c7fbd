#pragma once
// "Nyugdíjjárulék felső határa" (`nyjfhat`): the yearly ceiling of the pension contribution of
// the employee being computed, for the computation forms of earlier years. It only shows: the
// insured span and its days, the ceiling, the largest pension contribution and private
// pension-fund fee under it, what was deducted so far and in the month, and whether the ceiling
// is reached ("Elérte a felső határt!") or passed ("TÚLVONÁS!", in red). "Tovább" (Enter, Esc)
// closes it.
//
//     forms().open("nyjfhat", NyjfhatAtadas{...}.ertekek());   (nyjfhat_atadas.h)
//
// The daily ceiling and the rates come from the year's settings record of the data folder; the
// private fund code is the month form's, handed over with the figures.

#include <QDialog>
#include <map>
#include <string>
#include <vector>

#include "payrollcore/computation/ceiling.h"
#include "platform/core/value.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vexo::payroll {

class nyjfhat : public QDialog {
public:
    nyjfhat(const CeilingInput& in, const Ceiling& c, QWidget* parent = nullptr);
    // Reads the hand-over (nyjfhat_atadas.h) and the settings; a hand-over that is not one or a
    // missing setting is told ("HIBA!") and nothing opens.
    static void run(const std::vector<Value>& args, QWidget* parent = nullptr);

    QLineEdit* box(const std::string& name) const;
    QLabel* status(const std::string& block) const;  // "pension", "fund"
    QPushButton* tovabb() const { return tovabb_; }

private:
    std::map<std::string, QLineEdit*> boxes_;
    std::map<std::string, QLabel*> status_;
    QPushButton* tovabb_;
};

}  // namespace vexo::payroll
