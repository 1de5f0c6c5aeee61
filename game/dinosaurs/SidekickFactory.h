#pragma once

class UnitFactory;

// Teaches a map's unit factory the six sidekicks.
void registerSidekicks(UnitFactory& factory);
