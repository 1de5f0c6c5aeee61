#pragma once

class MapGame;

// Teaches the map's unit factory the six sidekicks, each made for that map.
void registerSidekicks(MapGame& map);
