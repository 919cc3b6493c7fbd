#pragma once
// A generation of the monthly computation: the years whose forms share one chain, one set of
// entry boxes and one opening. Each generation is a module of its own (chain.cpp and
// entries.cpp hold 2013-2014, y1112*.cpp 2011-2012) that fills one of these structs; a year
// names its generation in its YearRules (rules.cpp), and everything that differs between
// generations is reached through it:
//
//   do_step, run_from   the chain's bodies and the order they run in   (chain or step, entry)
//   change, leave       the form's entry boxes and their checks         (entries, leave)
//   the loader          the settings fields, rule figures and tables it reads (settings, ...)
//   the month form      a month's opening                               (open_new, open_stored)
//
// A newer or older generation adds a module and a line in year_rules(); nothing else branches
// on the year.

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "payrollcore/computation/entries.h"

namespace vexo::payroll {

// One settings field a generation reads. A field that is not blank-ok must hold a value: a
// blank one (a value nobody has given yet) stops the month's opening as a missing one does.
struct SettingUse {
    std::string_view field;
    bool blank_ok = false;
};

// What an opening hands a generation besides the Inputs.
struct Opening {
    // The short names of the social contribution tax allowance types (2013-2014).
    const std::map<std::string, std::string, std::less<>>* type_names = nullptr;
    // A stored month opened only to be looked at (mode 3).
    bool view = false;
};

// One link of a chain that is a plain list: the step's body and the step it hands over to.
struct Link {
    Step step;
    void (*body)(Month&, const Inputs&, Notices&);
    std::optional<Step> next;
};

struct Generation {
    std::string_view name;

    // ---- the chain ----
    // Runs one step's body and gives the step it hands over to (none at the end); `entered`
    // is the step the chain was entered at. None: the chain is the plain list `chain`.
    std::optional<Step> (*step)(Step s, Month& m, const Inputs& in, Notices& out, Step entered) = nullptr;
    std::span<const Link> chain = {};
    // The step that does the work of `s` in this generation's year (a step it lacks folds into
    // one it has).
    Step (*entry)(Step s, const YearRules& year);

    // ---- the form ----
    std::span<const Entry> (*entries)(const YearRules& year);
    // The check of leaving a box (or of a code the program wrote into it).
    Outcome (*leave)(Month& m, const Inputs& in, std::string_view field);
    // A new month, its record keyed and its attendance built: its defaults, then the chain.
    void (*open_new)(Month& m, const Inputs& in, const Opening& o, Notices& out);
    // A stored month: the unstored boxes from the stored fields; no step runs.
    void (*open_stored)(Month& m, const Inputs& in, const Opening& o, Notices& out);

    // ---- what the loader reads ----
    std::span<const SettingUse> settings;
    // The year's settings form takes entries in these fields: a blank one is told to be filled
    // there (a form that only shows them, as from 2012, gets no such advice).
    bool settings_form_edits = false;
    // The settings' family-allowance table is read (and its three rows required).
    bool family_table = false;
    // Whether the year needs the rule figure `key` of `berszabaly`.
    bool (*needs_figure)(std::string_view key, const YearRules& year);
    // What is wrong with the loaded figures ("" when nothing), named in the loader's message.
    std::string (*check_figures)(const Figures& f);
    // Completes the rules after loading (a rate the form takes from the settings).
    void (*complete)(Rules& r) = nullptr;
    // The year's income-tax bracket table is read (`szjasav`, 2001-2010); it must pass bracket_table_fault.
    bool bracket_table = false;
    // 2007-2009: the year's income-tax bracket tables are read (and each checked).
    bool bracket_tables = false;
    // 2010 January leavers: the settings record of another year ("berbea09"), a bracket table
    // the form opens and checks but no step reads ("szjas0907"), and the rule figures of the
    // contribution year read besides the year's own (each of `contribution_figures` taken over).
    std::string_view settings_table = {};
    std::string_view checked_brackets = {};
    int contribution_year = 0;
    std::span<Decimal Figures::* const> contribution_figures = {};
};

// The generations this program has.
const Generation& generation_2013_2014();
const Generation& generation_2011();
const Generation& generation_2012();
// 2004-2006: the paged form (y0406_*.cpp).
const Generation& generation_2004_2006();
// 2001-2003: the one-page form (y0103_*.cpp).
const Generation& generation_2001_2003();
const Generation& generation_2001();
// 2010 (y2010_steps.cpp, y2010_entries.cpp).
const Generation& generation_2010();
// 2007, 2008 and 2009: one module (y0709*.cpp), the years' settings their own.
const Generation& generation_2007();
const Generation& generation_2008();
const Generation& generation_2009();
// 2010 January leavers: the 2010 chain with the contributions of 2009 (y2010_steps.cpp).
const Generation& generation_2010_leavers();
// 2004-2005: the paged form's module (y0406_*.cpp), the years' settings their own.
const Generation& generation_2004_2005();

// The step of a plain chain: runs its body, gives its next (none for a step the chain lacks).
std::optional<Step> run_link(std::span<const Link> chain, Step s, Month& m, const Inputs& in, Notices& out);

}  // namespace vexo::payroll
