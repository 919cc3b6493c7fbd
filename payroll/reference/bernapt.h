#pragma once
// `bernapt`, "Munkarend": the work calendar of the bookkeeping year (napt2001 for 2001 and
// earlier, napt2022 for 2022 and later), twelve month lines of one code a day, shown read-only
// and corrected after a confirmation. The record is held in an optimistic row buffer: "Mentés"
// writes it back, and when another user saved the calendar meanwhile the change is reverted
// and the standard message is shown. Letters are stored in capitals. The view is
// bernapt_view.h.

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/result.h"
#include "platform/table/cursor.h"
#include "shell/controlsource.h"
#include "shell/prompter.h"

namespace vexo::payroll {

class Bernapt {
public:
    enum class State { Viewing, Editing };

    // Opens the year's calendar table of the data folder; a missing table is an error naming it.
    static Result<std::unique_ptr<Bernapt>> open(const std::filesystem::path& data_folder, int ev);
    ~Bernapt();

    const std::string& table() const { return table_; }
    State state() const { return state_; }
    // Whether the month lines take entries (editing, or unlocked by the double click).
    bool lines_editable() const { return state_ == State::Editing || unlocked_; }

    // The month line `m` (1 to 12), bound to h01 .. h12; typed letters are stored in capitals.
    shell::SourcePtr month(int m);

    // "Módosítás": asks first; Yes starts editing and lists the codes to use. False on No.
    bool modositas(shell::Prompter& p);
    // The double click on the December line: every line takes entries, nothing asked.
    void unlock() { unlocked_ = true; }
    // "Mentés": asks "Biztos benne?"; Yes writes the record. True when the form is to close;
    // false on No (editing goes on) or when the write failed (told, the form stays open: a
    // change another user saved meanwhile is reverted and the stored calendar shown).
    bool mentes(shell::Prompter& p);
    // "Kilépés" / "Mégsem": throws every change away.
    void kilepes();
    // Whether a line holds something typed that kilepes() would throw away.
    bool valtozott() const { return cursor_.has_changes(); }

private:
    Bernapt(std::string table, table::Cursor c);

    std::string table_;
    table::Cursor cursor_;
    State state_ = State::Viewing;
    bool unlocked_ = false;
    std::array<shell::SourcePtr, 12> months_;
};

}  // namespace vexo::payroll
