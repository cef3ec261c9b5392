#pragma once
// The toolbox keys of the archive repairs, conversions and file checks, connected by the window.
class FrmAssistenza;

void installRepairKeys(FrmAssistenza& w);
