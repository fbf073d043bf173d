#pragma once

#include <string>
#include <vector>

namespace platform {

// A linked GLSL program (GL headers stay in the .cpp). Valid only with a current context.
class GLProgram {
public:
    // Compiles and links the sources (GLShaders' bodies) behind GLShaders::Prefix(gles); on
    // failure id() is 0 and `error` holds the compiler's log.
    GLProgram(const char* vertexSource, const char* fragmentSource, bool gles, std::string& error);
    ~GLProgram();
    GLProgram(const GLProgram&) = delete;
    GLProgram& operator=(const GLProgram&) = delete;

    unsigned int id() const { return m_id; }
    void Use() const;
    // Location of a uniform (-1 when the compiler dropped it). Remembered by name: the driver's
    // lookup parses and hashes the name, and a frame asks for a few per draw.
    int Uniform(const char* name) const;

private:
    struct Location {
        std::string name;
        int location;
    };
    unsigned int m_id = 0;
    mutable std::vector<Location> m_locations;  // a program has a dozen uniforms
};

}  // namespace platform
