/*
 * Lists the kinds that data records choose between, with each number written out so that
 * reordering the lines changes no value.
 */
#pragma once
// Kinds used by the static data records.

enum class NPCType {
  None = 0,
  Customer = 1,
  Passerby = 2,
  Assistant = 3,
  Merchant = 4,
  Cat = 5,
  Rabbit = 6
};

// Has no None: zero means Cat here, while zero in NPCType means no kind.
enum class HomeEventType {
  Cat = 0,
  Clear = 1,
  Repair = 2,
  Interflow = 3,
  CatAttraction = 4,
  CaptureCat = 5,
  Merchant = 6,
};

enum class PlaceholderType {
  None = 0,
  Chair = 1,
  Waiter = 2,
  Table = 3,
  Cooking = 4,
  Merchant = 5
};

enum class EmojiType { None = 0, Anger = 1, Calmness = 2, Happy = 3 };

enum class TaskType { Level = 0, Home = 1 };
