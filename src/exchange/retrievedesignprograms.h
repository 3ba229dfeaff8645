#pragma once

struct AppContext;
class CDesignPrograms;

// Adds every design program registered under EquipmentDesign/DesignPrograms to programs,
// in the store's order; true when at least one was added. A sub key without ProgramName
// or ServerName is skipped, and so are the programs "Velkor" and "Kivo". Traps
// nothing: a settings failure or a duplicate ProgramName ends the reading there, keeping
// the records added before it.
bool RetrieveDesignPrograms(AppContext &context, CDesignPrograms &programs);
