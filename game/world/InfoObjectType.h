#pragma once

#include <string>

// The kinds a spawn rule of a level file produces, by the entry's "name".
enum InfoObjectType {
  OBJECT_NONE = 0,  // not a spawn rule
  OBJECT_HUMAN = 1,
  OBJECT_POLICE = 2,
  OBJECT_SOLDIER = 3,
  OBJECT_BAZOOKA = 4,
  OBJECT_CAR = 5,
  OBJECT_TRUCK = 6,  // the same unit class as a car, worth more
  OBJECT_CAR_POLICE = 7,
  OBJECT_JEEP = 8,
  OBJECT_TANK = 9,
  OBJECT_HELICOPTER = 10,
  OBJECT_POLICE_HELICOPTER = 11,
  OBJECT_ROCKET = 12,  // no unit: a rocket storm of the running level
};
constexpr int INFO_OBJECT_TYPE_COUNT = 13;

// The spawn name of a kind ("human", "car_police"…); "" for OBJECT_NONE and values outside.
const char* getInfoObjectTypeName(int type);
