#pragma once
// The pay-title masters on the generic register (shell/torzs.h):
//
//   berjogc2  "Kifizetési és levonási jogcímek beállításai" over jogcim2 (2013-2016): factory
//             titles in blue, locked; the category rules of the tax treatments, the income basis
//             and the income type of the monthly declaration;
//   berjogc3, berjogc4  the same description over jogcim3 (2017-2018) and jogcim4 (from 2019);
//   berjogc   the books before 2013, over jogcim: the three tax boxes by year, no factory titles.
//
// Each title is locked from "Módosítás" until "Mentés" or "Mégsem" (a second user is told who
// holds it). A title that an employee record or an income line of the books it serves carries
// is not deleted: reopening such a month would empty the line.
//
// jogcim_frissites() writes the shipped factory copies (jogcim2.ebf and its successors) into the
// pay-title tables, as the table maintenance does. The masters' windows and their registration
// are payroll/registers/codes_view.h's.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/result.h"
#include "shell/torzs.h"

namespace vexo::payroll {

// The description of a pay-title master by its name ("berjogc", "berjogc2", "berjogc3",
// "berjogc4"); the texts that depend on the year read the books' year when the register opens.
const shell::TorzsLeiras& jogcim_leiras(std::string_view urlap);

// The category rules: what choosing a category sets (the register's rule on a change).
void kategoria_valasztva(shell::Torzs& t);

// The first place where a title is in use among the books of the years `tol`..`ig` in the data
// folder (the employees' deduction and default titles, the income lines); nullopt when unused.
Result<std::optional<std::string>> jogcim_hasznalat(const std::filesystem::path& data_folder, std::string_view kod,
                                                    int tol, int ig);

// The refresh of the pay-title tables from their shipped copies; nothing is written for a row
// that already holds the shipped values.
Status jogcim_frissites(const std::filesystem::path& data_folder);

}  // namespace vexo::payroll
