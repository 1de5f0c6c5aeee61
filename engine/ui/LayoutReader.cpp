/*
 * Reads the XML text of a layout and returns the root of the node tree built from it. Once the
 * file is found, createNode passes its text to createNodeFromText, which checks the document, its
 * top element and the version, then lets buildTree recurse from the first child. Checks that leave
 * nothing to build return an empty node, while the others report and read on. The installed hooks
 * are shared by all reads.
 */
#include "engine/ui/LayoutReader.h"
#include "engine/scene/SceneContext.h"

#include <tinyxml2.h>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutBuilders.h"
#include "engine/ui/LayoutElement.h"

namespace engine::ui {

namespace {

constexpr const char* kDocumentElement = "UILayout";
constexpr int kFormatVersion = 1;

// A function-local static is built on first use, so a setter can be called even during the static
// initialisation of another file.
LayoutHooks& hooks() {
  static LayoutHooks installed;
  return installed;
}

void reportFile(const std::string& file, int line, const std::string& problem,
                std::vector<std::string>& problems) {
  // Appended piece by piece: GCC 12 warns (wrongly) about the temporaries of one long sum.
  std::string message = file;
  if (line > 0) {
    message += ":";
    message += std::to_string(line);
  }
  message += ": ";
  message += problem;
  logError("CONTENT", "%s", message.c_str());
  problems.push_back(std::move(message));
}

// Builds the element and its subtree; children that cannot be added are left out, the rest stay.
BuiltNode buildTree(const tinyxml2::XMLElement& xml, const std::string& file,
                    std::vector<std::string>& problems) {
  LayoutElement element(xml, file, problems);
  BuiltNode built = buildLayoutNode(element, hooks());
  for (const tinyxml2::XMLElement* childXml = xml.FirstChildElement(); childXml;
       childXml = childXml->NextSiblingElement()) {
    // The child's own subtree is complete before the child is attached here.
    BuiltNode child = buildTree(*childXml, file, problems);
    // This second wrapper starts with an empty used set, so reportUnusedAttributes on it would
    // also flag attributes read while the child was built.
    LayoutElement childElement(*childXml, file, problems);  // names the child in reports
    addLayoutChild(built.node, child, childElement);
  }
  return built;
}

}  // namespace

Node* LayoutReader::createNode(const std::string& file) {
  std::vector<std::string> problems;
  // The list is dropped on return; its problems remain in the log.
  return createNode(file, problems);
}

Node* LayoutReader::createNode(const std::string& file, std::vector<std::string>& problems) {
  SceneContext* context = SceneContext::getCurrent();
  FileUtils* files = context ? context->getFileUtils() : nullptr;
  if (!files || !files->isFileExist(file)) {
    reportFile(file, 0, "no such layout file", problems);
    return Node::create();
  }
  return createNodeFromText(files->getStringFromFile(file), file, &problems);
}

Node* LayoutReader::createNodeFromText(const std::string& text, const std::string& file,
                                       std::vector<std::string>* problemsOut) {
  std::vector<std::string> localProblems;
  // Falls back to the local list when the caller passes null, so the steps below can report
  // without checking.
  std::vector<std::string>& problems = problemsOut ? *problemsOut : localProblems;

  tinyxml2::XMLDocument document;
  if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
    reportFile(file, document.ErrorLineNum(), std::string("not a readable layout: ") + document.ErrorName(),
               problems);
    return Node::create();
  }
  const tinyxml2::XMLElement* top = document.RootElement();
  // Converted to std::string because comparing two char pointers would compare addresses, not
  // text.
  if (!top || std::string(top->Name()) != kDocumentElement) {
    reportFile(file, top ? top->GetLineNum() : 0,
               std::string("the document element must be <") + kDocumentElement + ">", problems);
    return Node::create();
  }
  // A missing or non-numeric version gives 0, which is reported, and reading goes on.
  int version = top->IntAttribute("version", 0);
  if (version != kFormatVersion) {
    reportFile(file, top->GetLineNum(),
               "format version " + std::to_string(version) + " is not " + std::to_string(kFormatVersion) +
                   "; reading it as version " + std::to_string(kFormatVersion),
               problems);
  }
  const tinyxml2::XMLElement* rootXml = top->FirstChildElement();
  if (!rootXml) {
    reportFile(file, top->GetLineNum(), "the layout holds no node", problems);
    return Node::create();
  }
  if (rootXml->NextSiblingElement()) {
    reportFile(file, rootXml->NextSiblingElement()->GetLineNum(),
               "a layout has one root node; the elements after the first are left out", problems);
  }
  if (std::string(rootXml->Name()) != "Node") {
    // Screens stretch the root's children to the screen's height; a widget root would have
    // its own pictures stretched with them.
    reportFile(file, rootXml->GetLineNum(),
               std::string("the root is a <") + rootXml->Name() + ">, not a <Node>", problems);
  }
  // The XML elements belong to the local document, which is destroyed on return, so no built node
  // may keep a reference to them.
  return buildTree(*rootXml, file, problems).node;
}

void LayoutReader::setParticleFactory(ParticleFactory factory) { hooks().particles = std::move(factory); }

void LayoutReader::setTextResolver(TextResolver resolver) { hooks().texts = std::move(resolver); }

}  // namespace engine::ui
