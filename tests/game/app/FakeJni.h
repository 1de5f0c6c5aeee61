#pragma once

#include <jni.h>

#include <map>
#include <set>
#include <string>
#include <vector>

// A JNI environment whose function table is ours: it knows one class with a set of static
// methods, records the calls made through it and counts the local references it hands out,
// so tests can check look-ups, arguments and that every reference was released. Only the
// functions the platform bridge uses are filled in; any other would crash the test.
class FakeJni : public JNIEnv_ {
 public:
  explicit FakeJni(std::string className) : className(std::move(className)) {
    table.FindClass = &findClass;
    table.GetStaticMethodID = &getStaticMethodID;
    table.CallStaticVoidMethodV = &callStaticVoidMethodV;
    table.NewStringUTF = &newStringUTF;
    table.DeleteLocalRef = &deleteLocalRef;
    table.ExceptionCheck = &exceptionCheck;
    table.ExceptionClear = &exceptionClear;
    functions = &table;
  }
  ~FakeJni() {
    for (auto& [reference, text] : liveReferences) delete reference;
  }
  FakeJni(const FakeJni&) = delete;
  FakeJni& operator=(const FakeJni&) = delete;

  // A static void method of the class; those with a String argument record it.
  void addMethod(const std::string& name, const std::string& signature) { methods.insert(name + signature); }
  // The next call of that method throws.
  void throwFrom(const std::string& name) { throwing = name; }

  // "name" or "name(argument)" for each call, in order.
  std::vector<std::string> calls;
  bool exceptionPending = false;
  std::size_t liveReferenceCount() const { return liveReferences.size(); }
  int referencesMade = 0;

 private:
  struct Reference {
    std::string text;  // a Java string's contents; empty for the class
  };

  static FakeJni& of(JNIEnv* env) { return *static_cast<FakeJni*>(env); }

  jobject makeReference(const std::string& text) {
    auto* reference = new Reference{text};
    liveReferences[reference] = text;
    ++referencesMade;
    return reinterpret_cast<jobject>(reference);
  }

  static jclass JNICALL findClass(JNIEnv* env, const char* name) {
    FakeJni& fake = of(env);
    if (name != fake.className) {
      fake.exceptionPending = true;  // ClassNotFoundException
      return nullptr;
    }
    return static_cast<jclass>(fake.makeReference(""));
  }

  static jmethodID JNICALL getStaticMethodID(JNIEnv* env, jclass, const char* name, const char* signature) {
    FakeJni& fake = of(env);
    auto found = fake.methods.find(std::string(name) + signature);
    if (found == fake.methods.end()) {
      fake.exceptionPending = true;  // NoSuchMethodError
      return nullptr;
    }
    return reinterpret_cast<jmethodID>(const_cast<std::string*>(&*found));
  }

  static void JNICALL callStaticVoidMethodV(JNIEnv* env, jclass, jmethodID method, va_list arguments) {
    FakeJni& fake = of(env);
    const std::string& key = *reinterpret_cast<const std::string*>(method);
    const std::string name = key.substr(0, key.find('('));
    std::string call = name;
    if (key.find("Ljava/lang/String;") != std::string::npos) {
      jobject argument = va_arg(arguments, jstring);
      auto live = fake.liveReferences.find(reinterpret_cast<Reference*>(argument));
      call +=
          "(" + (live != fake.liveReferences.end() ? live->second : std::string("<released string>")) + ")";
    }
    fake.calls.push_back(call);
    if (fake.throwing == name) fake.exceptionPending = true;
  }

  static jstring JNICALL newStringUTF(JNIEnv* env, const char* text) {
    return static_cast<jstring>(of(env).makeReference(text));
  }

  static void JNICALL deleteLocalRef(JNIEnv* env, jobject object) {
    FakeJni& fake = of(env);
    auto* reference = reinterpret_cast<Reference*>(object);
    if (fake.liveReferences.erase(reference)) delete reference;
  }

  static jboolean JNICALL exceptionCheck(JNIEnv* env) {
    return of(env).exceptionPending ? JNI_TRUE : JNI_FALSE;
  }
  static void JNICALL exceptionClear(JNIEnv* env) { of(env).exceptionPending = false; }

  JNINativeInterface_ table{};
  std::string className;
  std::set<std::string> methods;
  std::string throwing;
  std::map<Reference*, std::string> liveReferences;
};
