#pragma once
// `tebeall`, "Tárgyieszköz könyvelés beállításai": the twelve asset booking ranges of the
// configuration record (`terov1`-`terov4` purchase, `tevrov1`-`tevrov4` value change,
// `teert1`-`teert4` sale), on which the cash-book entry form offers the asset dialogs. The
// record is buffered pessimistically by row: locked from the first change until "Mentés" or
// "Mégsem"; a second editor is told who holds it. Nothing is validated: a range may stay blank
// or have its bounds reversed.
//
// `tartomanyban` is the rule the entry form applies to a column code.

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/result.h"
#include "platform/table/cursor.h"
#include "shell/controlsource.h"
#include "shell/lockholder.h"
#include "shell/prompter.h"

namespace vexo::assets {

struct TebeallCsoport {
    const char* felirat;
    std::array<const char*, 4> mezok;
};
// The three groups in their order: purchase, value change, sale.
const std::array<TebeallCsoport, 3>& tebeall_csoportok();

// Whether a column code lies in one of the group's two ranges, compared as four-character text,
// bounds included (a blank lower bound holds every code up to the upper; reversed bounds none).
bool tartomanyban(std::string_view rovat, const std::array<std::string, 4>& hatarok);

class Tebeall {
public:
    static Result<std::unique_ptr<Tebeall>> open(const std::filesystem::path& mappa, shell::Prompter& prompter);
    ~Tebeall();

    // The source of a range field: the first change locks the record.
    shell::SourcePtr mezo(const std::string& nev);
    // "Mentés": writes the changes; a failure is told and the form stays open (false).
    bool mentes();
    // "Mégsem": drops the changes.
    void megsem();
    // Something typed and not yet saved.
    bool valtozott() const { return c_ && c_->has_changes(); }
    shell::Prompter& prompter() const { return prompter_; }
    table::Cursor& cursor() { return *c_; }

private:
    Tebeall(std::filesystem::path mappa, shell::Prompter& prompter);
    void elenged();

    std::filesystem::path mappa_;
    shell::Prompter& prompter_;
    std::optional<table::Cursor> c_;
    shell::LockNotes notes_;
    std::vector<shell::SourcePtr> mezok_;
};

}  // namespace vexo::assets
