@ft
Feature: R
  Background:
    Given b
  Scenario Outline: O <x>
    Given <x>
      """md
      d <x>
      """
    Examples:
      | x |
      | 1 |
  Rule: U
    Scenario: T
      Then t
        | c |
