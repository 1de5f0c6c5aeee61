/*
 * Stores named uniform values beside a program and hands them to a device as one array. Each
 * setter finds or adds the entry for its name, then writes the type tag and the matching field.
 * Textures are held in a second vector under the same index, and become device handles only when
 * getUniformValues runs.
 */
#include "engine/render/GLProgramState.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

GLProgramState* GLProgramState::create(GLProgram* program) {
  ENGINE_ASSERT(program, "a program state needs a program");
  auto* state = new GLProgramState();
  state->program = program;
  state->autorelease();
  return state;
}

// Searches linearly by name, so setting a name twice overwrites one entry. The reference it
// returns points into the vector and holds only until another name is added.
UniformValue& GLProgramState::uniformNamed(const std::string& name) {
  for (UniformValue& uniform : uniforms) {
    if (uniform.name == name) return uniform;
  }
  uniforms.push_back(UniformValue{});
  uniforms.back().name = name;
  // Both vectors grow together, with an empty slot even for non-texture values, because a texture
  // is found by its uniform's index.
  uniformTextures.emplace_back();
  return uniforms.back();
}

void GLProgramState::setUniformFloat(const std::string& name, float value) {
  UniformValue& uniform = uniformNamed(name);
  uniform.type = UniformValue::Type::FLOAT;
  uniform.vector = Vec4(value, 0, 0, 0);
}

void GLProgramState::setUniformVec2(const std::string& name, Vec2 value) {
  UniformValue& uniform = uniformNamed(name);
  uniform.type = UniformValue::Type::VEC2;
  uniform.vector = Vec4(value.x, value.y, 0, 0);
}

void GLProgramState::setUniformVec4(const std::string& name, Vec4 value) {
  UniformValue& uniform = uniformNamed(name);
  uniform.type = UniformValue::Type::VEC4;
  uniform.vector = value;
}

void GLProgramState::setUniformInt(const std::string& name, int value) {
  UniformValue& uniform = uniformNamed(name);
  uniform.type = UniformValue::Type::INT;
  uniform.integer = value;
}

void GLProgramState::setUniformMat4(const std::string& name, const Mat4& value) {
  UniformValue& uniform = uniformNamed(name);
  uniform.type = UniformValue::Type::MAT4;
  uniform.matrix = value;
}

void GLProgramState::setUniformTexture(const std::string& name, Texture2D* texture, int unit) {
  ENGINE_ASSERT(unit >= 1, "texture unit 0 is the sprite's own texture");
  UniformValue& uniform = uniformNamed(name);
  uniform.type = UniformValue::Type::TEXTURE;
  uniform.integer = unit;
  // The entry's distance from the start of the array is its index: the third uniform gives 2, so
  // slot 2 takes the texture.
  uniformTextures[static_cast<std::size_t>(&uniform - uniforms.data())] = texture;
}

const std::vector<UniformValue>& GLProgramState::getUniformValues(RenderDevice& device) {
  for (std::size_t i = 0; i < uniforms.size(); ++i) {
    if (uniforms[i].type == UniformValue::Type::TEXTURE) {
      // Handles are asked for anew on every call, since they belong to a device and may change
      // when a texture is rebuilt. A null texture is sent as 0.
      uniforms[i].texture = uniformTextures[i] ? uniformTextures[i]->getHandle(device) : 0;
    }
  }
  return uniforms;
}

}  // namespace engine
