#pragma once
// Every writer of a file for the tax authority's form program or for a fund, as one list. Each
// subsystem registers its exports where it registers its forms, a family at a time, the family's
// members given by the family's own registry (the years of a declaration, the rows of the print
// list's command table, the generations of the VAT return), so that a member added there is
// listed here without a word of its own. A member runs headless as its button runs it: on the
// client and the books the globals name, asking through the dialog and the prompter it is given,
// choosing what a user would choose first (the first employee, the first month, every row ticked).
//
// Every member reads the client through the client's reader (shell/nyexport.h) before it writes
// anything: a client vallalk.dbf lacks is refused naming it, and nothing is written.
//
//     hatosagi_export_bejegyez("Havi adatszolgáltatás", [](const fs::path&) {
//         std::vector<HatosagiExport> v;
//         for (const Ev08* e : evek08()) v.push_back({e->kod + " egyedi", ..., [e](ExportFuttatas& f) {...}});
//         return v;
//     });

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/date.h"
#include "platform/core/result.h"
#include "shell/filedialog.h"
#include "shell/globals.h"
#include "shell/prompter.h"

namespace vexo::shell {

// What a member runs with.
struct ExportFuttatas {
    Globals& g;                        // the client and the year in force
    std::filesystem::path adatmappa;   // the data folder; the books are g.ktar below it
    FileDialog& dialog;                // every save and folder question
    Prompter& prompter;                // every message and question
    Date ma;
    // Called once the member's form stands open, just before its export is pressed (what another
    // user does meanwhile); a member that opens no form calls it first.
    std::function<void()> megnyitva{};
    void nyitva() const {
        if (megnyitva) megnyitva();
    }
};

struct HatosagiExport {
    std::string nev;  // as a failure names it: the family's and the member's names
    int ev = 0;       // the books' year the member runs on
    std::function<Status(ExportFuttatas&)> futtat;
};

// The members of a family for a data folder (a family whose members stand in a shipped table
// reads them from the folder).
using ExportCsalad = std::function<Result<std::vector<HatosagiExport>>(const std::filesystem::path& adatmappa)>;

// Registers (or, by the same name, replaces) a family.
void hatosagi_export_bejegyez(const std::string& csalad, ExportCsalad tagok);
// The families' names, in the order registered.
std::vector<std::string> hatosagi_csaladok();
// Every member of every family, each named "<family>: <member>"; a family that cannot list its
// members is an error naming it.
Result<std::vector<HatosagiExport>> hatosagi_exportok(const std::filesystem::path& adatmappa);

// The exports of a form that works in its caller's workspace (the print list's certificates): run
// on the workspace as the caller hands it, by the form's name as the form registry knows it. A
// caller that opens forms by name (the print list's rows) finds them here.
class Workspace;
struct UrlapExport {
    std::string nev;  // the export's button
    std::function<Status(Workspace& ws, ExportFuttatas& f)> futtat;
};
void urlap_export_bejegyez(const std::string& urlap, UrlapExport e);
// The form's exports ("" none), its name compared without regard to case.
std::vector<UrlapExport> urlap_exportok(std::string_view urlap);

}  // namespace vexo::shell
