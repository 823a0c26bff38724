// The embedded bytes live in the generated assembly file beside this one.
