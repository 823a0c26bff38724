// The embedded digits live in the generated assembly file beside this one.
