// A library for the loaders of the game and of its start screen: the WebGL context enables
// only the extensions the game's drawing uses (vertex array objects, and the anisotropic
// filter whose limit raylib asks for), not every extension the browser has, which
// emscripten does by default and which took about 30 ms of the context's creation, on the
// start screen's first frame and again when the game takes the context over.
mergeInto(LibraryManager.library, {
  emscripten_webgl_create_context__deps: ["emscripten_webgl_do_create_context",
                                          "_webgl_enable_OES_vertex_array_object"],
  emscripten_webgl_create_context: function (target, attributes) {
    {{{ makeSetValue("attributes", C_STRUCTS.EmscriptenWebGLContextAttributes.enableExtensionsByDefault, 0, "i32") }}};
    var handle = _emscripten_webgl_do_create_context(target, attributes);
    if (handle) {
      var gl = GL.contexts[handle].GLctx;
      __webgl_enable_OES_vertex_array_object(gl);
      gl.getExtension("EXT_texture_filter_anisotropic");
    }
    return handle;
  },
});
