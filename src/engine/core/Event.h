// Events handed to listeners: touches, keys and named custom events.
#pragma once

#include <any>
#include <string>

namespace eng {

class Node;

// Keys the game and the platform layer know. Back is the phone's back key;
// on the desktop the platform layer maps Escape to it.
enum class KeyCode {
  Unknown,
  Back,
  Menu,
  Escape,
  Enter,
  Backspace,
  Tab,
  Space,
  Delete,
  Home,
  End,
  PageUp,
  PageDown,
  Left,
  Right,
  Up,
  Down,
  Shift,
  Ctrl,
  Alt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
};

// Lower-case names ("back", "escape", "f11", "left", "a", "0") for logs and
// the automation; keyCodeFromName answers Unknown for a name it does not know.
const char* keyCodeName(KeyCode k);
KeyCode keyCodeFromName(const std::string& name);

class Event {
 public:
  enum class Type { Touch, Keyboard, Custom };
  explicit Event(Type t) : type_(t) {}
  virtual ~Event() = default;
  Type getType() const { return type_; }
  // Listeners after the current one get nothing of this event.
  void stopPropagation() { stopped_ = true; }
  bool isStopped() const { return stopped_; }
  // The node of the scene-graph listener being called, else nullptr.
  Node* getCurrentTarget() const { return currentTarget_; }

 private:
  friend class EventDispatcher;
  Type type_;
  bool stopped_ = false;
  Node* currentTarget_ = nullptr;
};

class EventTouch : public Event {
 public:
  enum class Phase { Began, Moved, Ended, Cancelled };
  explicit EventTouch(Phase p) : Event(Type::Touch), phase_(p) {}
  Phase getPhase() const { return phase_; }

 private:
  Phase phase_;
};

class EventKeyboard : public Event {
 public:
  EventKeyboard(KeyCode k, bool pressed) : Event(Type::Keyboard), key_(k), pressed_(pressed) {}
  KeyCode getKeyCode() const { return key_; }
  bool isPressed() const { return pressed_; }

 private:
  KeyCode key_;
  bool pressed_;
};

// A named event with optional data: a std::any or a plain pointer.
class EventCustom : public Event {
 public:
  explicit EventCustom(std::string name) : Event(Type::Custom), name_(std::move(name)) {}
  const std::string& getEventName() const { return name_; }
  const std::any& getData() const { return data_; }
  void setData(std::any d) { data_ = std::move(d); }
  void* getUserData() const { return userData_; }
  void setUserData(void* p) { userData_ = p; }

 private:
  std::string name_;
  std::any data_;
  void* userData_ = nullptr;
};

}  // namespace eng
