#pragma once
// The Java bridge, shaped like the one a phone build talks through, so game code reaches a native
// plugin exactly as it would reach its Java side on a device:
//   AndroidJavaClass cls("com.example.Thing");
//   AndroidJavaObject thing = cls.CallStatic<AndroidJavaObject>("getInstance");
//   bool ready = thing.Call<bool>("IsReady");
//   thing.Call("Show", activity, 3);
// A plugin (on the desktop, a library of ours standing in for the Java code) registers class
// bodies by Java class name. The way back is a message: the plugin posts (object name, method
// name, text) from any thread and the engine delivers it on the main thread on a later frame to
// every component on the active object of that name that registered a handler for that method.
//
// Nothing here throws. A call on a null object, an unknown class or a missing method logs an error
// and yields the result type's default, which callers treat as "no SDK".
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/object.h"

namespace eng {

class Component;
class JavaObjectBody;

// A value crossing the bridge: null, bool, int, string or an object reference.
class JavaValue {
 public:
  JavaValue() = default;
  JavaValue(std::nullptr_t) {}                               // NOLINT: reads like a Java null
  JavaValue(bool b) : v_(b) {}                               // NOLINT
  JavaValue(int i) : v_(i) {}                                // NOLINT
  JavaValue(const char* s) : v_(std::string(s ? s : "")) {}  // NOLINT: never taken as bool
  JavaValue(std::string s) : v_(std::move(s)) {}             // NOLINT
  JavaValue(std::string_view s) : v_(std::string(s)) {}      // NOLINT
  JavaValue(std::shared_ptr<JavaObjectBody> o) : v_(std::move(o)) {}  // NOLINT

  bool isNull() const;
  const bool* AsBool() const { return std::get_if<bool>(&v_); }
  const int* AsInt() const { return std::get_if<int>(&v_); }
  const std::string* AsString() const { return std::get_if<std::string>(&v_); }
  std::shared_ptr<JavaObjectBody> AsObject() const;

 private:
  std::variant<std::monostate, bool, int, std::string, std::shared_ptr<JavaObjectBody>> v_;
};

using JavaArgs = std::span<const JavaValue>;

// The plugin side of a Java object (or of a class's statics).
class JavaObjectBody {
 public:
  virtual ~JavaObjectBody() = default;
  virtual const std::string& javaClassName() const = 0;
  // Runs `method`; nullopt when there is no such method (the caller logs it).
  virtual std::optional<JavaValue> Invoke(std::string_view method, JavaArgs args) = 0;
  // Reads a field; nullopt when there is none.
  virtual std::optional<JavaValue> GetField(std::string_view /*field*/) { return std::nullopt; }
};

// A body built from a table of methods and fields, which is all most plugins need.
class JavaMethodTable : public JavaObjectBody {
 public:
  using Method = std::function<JavaValue(JavaArgs)>;
  explicit JavaMethodTable(std::string javaClassName) : className_(std::move(javaClassName)) {}

  void Define(std::string name, Method method) { methods_[std::move(name)] = std::move(method); }
  void DefineField(std::string name, JavaValue value) {
    fields_[std::move(name)] = std::move(value);
  }
  bool HasMethod(std::string_view name) const { return methods_.count(std::string(name)) != 0; }

  const std::string& javaClassName() const override { return className_; }
  std::optional<JavaValue> Invoke(std::string_view method, JavaArgs args) override;
  std::optional<JavaValue> GetField(std::string_view field) override;

 private:
  std::string className_;
  std::unordered_map<std::string, Method> methods_;
  std::unordered_map<std::string, JavaValue> fields_;
};

class AndroidJavaObject;

namespace java_detail {
JavaValue CallOn(const std::shared_ptr<JavaObjectBody>& body, std::string_view what,
                 std::string_view method, JavaArgs args);
JavaValue FieldOf(const std::shared_ptr<JavaObjectBody>& body, std::string_view what,
                  std::string_view field);
template <class R>
R Convert(const JavaValue& v);
template <>
bool Convert<bool>(const JavaValue& v);
template <>
int Convert<int>(const JavaValue& v);
template <>
std::string Convert<std::string>(const JavaValue& v);
template <>
AndroidJavaObject Convert<AndroidJavaObject>(const JavaValue& v);
}  // namespace java_detail

// A reference to a Java object; null when default-made or when a call gave no object.
class AndroidJavaObject {
 public:
  AndroidJavaObject() = default;
  explicit AndroidJavaObject(std::shared_ptr<JavaObjectBody> body) : body_(std::move(body)) {}

  bool isNull() const { return !body_; }
  explicit operator bool() const { return body_ != nullptr; }
  const std::shared_ptr<JavaObjectBody>& body() const { return body_; }
  operator JavaValue() const { return JavaValue(body_); }  // NOLINT: passed as an argument

  // R is void, bool, int, std::string or AndroidJavaObject.
  template <class R = void, class... A>
  R Call(std::string_view method, A&&... args) const {
    const JavaValue list[] = {JavaValue(), JavaValue(std::forward<A>(args))...};
    JavaValue r = java_detail::CallOn(body_, "object", method, JavaArgs(list).subspan(1));
    if constexpr (!std::is_void_v<R>) return java_detail::Convert<R>(r);
  }
  template <class R>
  R Get(std::string_view field) const {
    return java_detail::Convert<R>(java_detail::FieldOf(body_, "object", field));
  }

 protected:
  std::shared_ptr<JavaObjectBody> body_;
};

// The statics of a Java class, looked up by name in the current App's bridge. An unknown class
// (or no bridge at all, as in tests of the engine alone) gives a null class.
class AndroidJavaClass {
 public:
  explicit AndroidJavaClass(std::string_view className);

  bool isNull() const { return !statics_; }
  const std::string& className() const { return className_; }

  template <class R = void, class... A>
  R CallStatic(std::string_view method, A&&... args) const {
    const JavaValue list[] = {JavaValue(), JavaValue(std::forward<A>(args))...};
    JavaValue r = java_detail::CallOn(statics_, className_, method, JavaArgs(list).subspan(1));
    if constexpr (!std::is_void_v<R>) return java_detail::Convert<R>(r);
  }
  template <class R>
  R GetStatic(std::string_view field) const {
    return java_detail::Convert<R>(java_detail::FieldOf(statics_, className_, field));
  }

 private:
  std::string className_;
  std::shared_ptr<JavaObjectBody> statics_;
};

// The registry of class bodies and the message queue; one per App, added as a system.
class JavaBridge : public System {
 public:
  // The engine's own player class: its static "currentActivity" is the desktop activity, whose
  // "getApplicationContext" gives the application context.
  static constexpr const char* kPlayerClass = "mossgate.engine.GamePlayer";

  JavaBridge();
  ~JavaBridge() override;

  // The bridge of the current App, or nullptr.
  static JavaBridge* Current();
  // The bridge of `app`, added when it has none.
  static JavaBridge& Ensure(App& app);

  // A number unique to this bridge in the process, so callers that cache Java objects can tell
  // when the bridge they came from is gone.
  uint64_t serial() const { return serial_; }

  // Plugin side. A second registration of the same name replaces the first.
  void RegisterClass(const std::string& className, std::shared_ptr<JavaObjectBody> statics);
  void UnregisterClass(const std::string& className);
  std::shared_ptr<JavaObjectBody> FindClass(std::string_view className) const;

  // Plugin side, any thread. Delivered on the main thread at the start of a later frame.
  void PostMessage(std::string objectName, std::string methodName, std::string message);
  size_t pendingMessageCount() const;

  // Game side: lets messages for `methodName` addressed to `receiver`'s object reach `handler`.
  // Handlers of a destroyed component are dropped. Main thread only.
  void AddMessageHandler(Component* receiver, std::string methodName,
                         std::function<void(const std::string&)> handler);
  void RemoveMessageHandlers(const Component* receiver);

  void OnEarlyUpdate() override;
  void OnShutdown() override;

 private:
  struct Message {
    std::string objectName, methodName, message;
    uint64_t postedFrame;
  };
  struct Handler {
    Ref<Component> receiver;
    const Component* key;
    std::string methodName;
    std::function<void(const std::string&)> fn;
  };
  void Deliver(const Message& m);

  uint64_t serial_;
  std::unordered_map<std::string, std::shared_ptr<JavaObjectBody>> classes_;
  mutable std::mutex queueMutex_;
  std::vector<Message> queue_;
  std::atomic<uint64_t> frame_{0};
  std::vector<Handler> handlers_;
};

}  // namespace eng
