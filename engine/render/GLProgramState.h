#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Mat4.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/GLProgram.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Texture2D;

// A program together with the values of its own uniforms, as put on a sprite. The engine's
// uniforms (u_MVPMatrix, u_texture) are set by the renderer; the values here are the rest.
// Two nodes sharing one state share its values.
class GLProgramState : public Ref {
 public:
  // A new state of its own (GLProgramCache::getSharedState gives the one state of a
  // program without uniform values of its own).
  [[nodiscard]] static GLProgramState* create(GLProgram* program);

  GLProgram* getGLProgram() const { return program.get(); }

  void setUniformFloat(const std::string& name, float value);
  void setUniformVec2(const std::string& name, Vec2 value);
  void setUniformVec4(const std::string& name, Vec4 value);
  void setUniformInt(const std::string& name, int value);
  void setUniformMat4(const std::string& name, const Mat4& value);
  // An extra texture on texture unit `unit` (unit 0 is the sprite's own u_texture).
  void setUniformTexture(const std::string& name, Texture2D* texture, int unit = 1);

  // The values for the device; texture uniforms carry the handles on `device`.
  const std::vector<UniformValue>& getUniformValues(RenderDevice& device);
  bool hasUniforms() const { return !uniforms.empty(); }

 private:
  GLProgramState() = default;
  UniformValue& uniformNamed(const std::string& name);

  RefPtr<GLProgram> program;
  std::vector<UniformValue> uniforms;
  std::vector<RefPtr<Texture2D>> uniformTextures;  // parallel to `uniforms`; set for TEXTURE ones
};

}  // namespace engine
