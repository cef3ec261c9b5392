#pragma once
// What sets the plan's two layouts apart. frmnewstanza (1024x768) and frmNewStanza800x600 run
// the same plan routines, fed these values.
//
//   const PlanLayout& l = planLayout(station().layout1024);
//   mainWindow().Pausa(l.pauseAfterOrder);

struct PlanLayout {
    int newTableWidth, newTableHeight;  // a new table (twips)
    int newTableGap;                    // between new tables, across and down
    int rowLimit;                       // a row of new tables ends before this left
    int topShift;                       // tables drawn this much higher than their stored Top
    int pauseAfterOrder;                // ms before the room is refreshed once the modal order window closed
    // A light station keeps its databases open while its order window is shown; they close when
    // that window gives the plan back.
    bool lightOrderOnOpenDatabases;
    // A light station's skinned commands other than the way back to the menu are refused with a
    // notice; where false, a skin runs its command on every station.
    bool lightRefusesSkinCommands;
};

// The values of the 1024x768 (true) or the 800x600 layout.
const PlanLayout& planLayout(bool layout1024);
