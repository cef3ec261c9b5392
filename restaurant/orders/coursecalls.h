#pragma once
// Course-call texts and key colours, loaded at start-up.

// MessaggiSegue from the root StFisc.ini [CodificaSegue] DescrizioneSegue1, 2, ... (up to the first
// missing one), each made sure of as a dish routed to its DescrizioneSegue<n>COM centre.
void Caricamsgsegue();

// ColoriTasti: the sixteen-colour palette four times over entries 0..63.
void CaricaColori();
